// A host that is linked against nothing of ours: it loads the core by file name, afresh per test.
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "tests/support/scratch.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

using testing::HasSubstr;
using testing::Not;

namespace {

#ifdef _WIN32
void* Load(const std::string& name) { return LoadLibraryA((name + ".dll").c_str()); }
void* Symbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
void Unload(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }
// GetModuleHandleA does not add a reference, so there is nothing to give back, unlike in the
// dlopen variant.
bool IsLoaded(const std::string& name) { return GetModuleHandleA((name + ".dll").c_str()); }
#else
std::string PathOf(const std::string& library) { return BIN_DIR "/" + library + ".so"; }
void* Load(const std::string& name) { return dlopen(PathOf(name).c_str(), RTLD_NOW); }
void* Symbol(void* library, const char* name) { return dlsym(library, name); }
void Unload(void* library) { dlclose(library); }
bool IsLoaded(const std::string& name) {
  // RTLD_NOLOAD yields a handle only if the library is already loaded, but that handle counts as a
  // reference. Without the dlclose this check would itself keep the library loaded.
  void* library = dlopen(PathOf(name).c_str(), RTLD_NOW | RTLD_NOLOAD);
  return library && dlclose(library) == 0;
}
#endif

// The vector as a host sees it through the C interface. Order and widths of the members must match
// what the core hands out, as no compiler checks the two against each other.
struct HostVector {
  std::int32_t rows;
  double* row;
  std::int32_t total_rows;
};

// Loads the core before each test and unloads it afterwards, so that state inside it, such as the
// module list fixed at the first read, does not reach the next test.
class Loading : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(core = Load("libmervox14"), nullptr); }
  void TearDown() override {
    Unload(core);
    // Unloading the core must also release the modules that it loaded.
    for (const char* name : {"libmervox14", "zolk", "zolk-dxp", "xk7b"}) {
      EXPECT_FALSE(IsLoaded(name)) << name;
    }
  }

  template <class Result, class... Arguments>
  Result Call(const char* name, Arguments... arguments) {
    // The function type is made up from the arguments as passed, so their types must be exactly
    // those of the export. A wrong one compiles and fails at run time, if at all.
    return reinterpret_cast<Result (*)(Arguments...)>(Symbol(core, name))(arguments...);
  }
  void* Command(int code, const char* text) { return Call<void*>("Command", code, text); }

  // Sends the module list, reads a file into `scan` and returns the trace of the read.
  std::string Read(const std::string& modules,
                   const std::string& contents = "#S 1 s 0 1 1\n#L Energy\n7\n8\n") {
    const std::string path = WriteFile(contents);
    // Command 26 sends the module list and 16 reads a file; the list has to come first.
    Command(26, modules.c_str());
    return TraceOf([&] { scan = Command(16, path.c_str()); });
  }

  void* core = nullptr;
  void* scan = nullptr;
};

}  // namespace

TEST_F(Loading, FindsEveryExportByNameAndReadsAScan) {
  for (const char* name : {"GetE0", "Success", "SetValue", "GetValue", "GetVector", "MakeVector",
                           "CDerivative", "FreeVector", "GData", "FData", "CData", "UData", "OData",
                           "StrToDouble", "ReadMervox", "SaveMervox", "Command", "OBase"}) {
    ASSERT_NE(Symbol(core, name), nullptr) << name;
  }
  const std::string path = ScratchPath("scan.dat");
  // Empty entries are skipped and an extension in the name is accepted. xk7b opens the file but
  // does not take it, zolk does, and so zolk-dxp is not tried.
  EXPECT_EQ(Read(";xk7b;;zolk.dll;zolk-dxp"),
            "Command received: 16 " + path + "\nIn Raw::Read, passed " + path +
                "\nTrying module xk7b\nIn XK7B module, passed " + path +
                "\nIn XK7B module, opened file " + path +
                "\nTrying module zolk.dll\nIn ZOLK module, passed " + path +
                "\nIn ZOLK module, opened file " + path +
                "\nIn ZOLK module, reading header\nNew heading : Energy\n");
  // A module that did not take the file is unloaded again.
  EXPECT_TRUE(IsLoaded("zolk") && !IsLoaded("xk7b"));
  auto* energy = Call<HostVector*>("GetVector", scan, 3, 0);
  ASSERT_NE(energy, nullptr);
  // The file gives 7 and 8 keV; the vector is in eV.
  EXPECT_THAT(std::vector(energy->row, energy->row + energy->rows), Near({7000, 8000}));
  // The vector was made inside the core, so it goes back to the core to be freed.
  Call<void>("FreeVector", energy);
}

TEST_F(Loading, EndsTheProcessWithStatus1WithoutModules) {
  for (const char* list : {static_cast<const char*>(nullptr), "", ";;"}) {
    const auto read = [&] {
      // The message goes to standard output, while EXPECT_EXIT matches standard error. The
      // statement runs in a child process, so the redirection does not touch the other tests.
      dup2(STDERR_FILENO, STDOUT_FILENO);
      Command(26, list);
      Command(16, "scan.dat");
    };
    EXPECT_EXIT(read(), testing::ExitedWithCode(1), "Unable to initialise module list$");
  }
}

TEST_F(Loading, FixesTheListAtTheFirstReadAndCutsItAt255Characters) {
  // 251 semicolons and the 8 letters of zolk-dxp make 259 characters. The cut at 255 leaves 4 of
  // the name, which is zolk.
  EXPECT_THAT(Read(std::string(251, ';') + "zolk-dxp"), HasSubstr("Trying module zolk\n"));
  // The list was fixed by the read above, so this one has no effect, yet the file is still read.
  EXPECT_THAT(Read("xk7b"), Not(HasSubstr("xk7b")));
  EXPECT_NE(scan, nullptr);
}

TEST_F(Loading, PassesOverBrokenModulesAndCopesWithoutFreeD) {
  const std::string trace = Read("absent;stub_no_read;stub_no_free", "STUB\n10 0 2.5\n");
  // A module that cannot be loaded or has no ReadD is passed over. One without FreeD is still
  // used, as the value 2.5 below shows.
  EXPECT_THAT(trace, testing::EndsWith("Error loading module 1 (absent): 126\nCHmodule is 0x0\n"
                                       "Trying module stub_no_read\nError obtaining ReadD: 127\n"
                                       "Trying module stub_no_free\nError obtaining FreeD: 127\n"));
  EXPECT_EQ(Call<double>("GetValue", scan, 10), 2.5);
}

TEST_F(Loading, TracesANullNameAndTriesNoModule) {
  // This read leaves a working module in place, so the null name is the one reason why none is
  // tried below.
  Read("zolk");
  EXPECT_EQ(TraceOf([&] { EXPECT_EQ(Command(16, nullptr), nullptr); }),
            "Command received: 16 (null)\nIn Raw::Read, passed (null)\n");
}

// Windows searches by rules of its own.
#ifndef _WIN32
TEST_F(Loading, LooksBesideTheCoreAndThenOnTheLoadersPath) {
  EXPECT_THAT(Read("libnewmat;zolk.so"), HasSubstr("Trying module libnewmat\n"));
  EXPECT_NE(scan, nullptr);
}

TEST_F(Loading, UsesTheWorkingDirectoryOnlyForANameWithASlash) {
  // A working module under another name, so that loading it from the working directory would show
  // up in the trace.
  std::filesystem::copy_file(PathOf("zolk"), ScratchPath("planted.so"));
  std::filesystem::current_path(ScratchPath());
  const std::string trace = Read("planted;planted.so;./planted.so");
  // The working directory belongs to the whole process and must not stay in the scratch folder for
  // later tests.
  std::filesystem::current_path(BIN_DIR);
  // This does not match "Trying module ./planted.so", the form with a slash, which is allowed.
  EXPECT_THAT(trace, Not(HasSubstr("Trying module planted")));
  EXPECT_NE(scan, nullptr);
}
#endif
