# The target `newmat`: the installed library, or one built from NEWMAT_SOURCE_DIR where there is no
# package (scripts/setup windows fetches the sources).
set(NEWMAT_SOURCE_DIR "" CACHE PATH "A folder named newmat that holds newmat 10's sources")

if(NEWMAT_SOURCE_DIR)
  file(GLOB newmat_sources ${NEWMAT_SOURCE_DIR}/newmat[1-8].cpp)
  foreach(name bandmat myexcept newmatex newmatrm submat)
    list(APPEND newmat_sources ${NEWMAT_SOURCE_DIR}/${name}.cpp)
  endforeach()
  add_library(newmat STATIC ${newmat_sources})
  set_target_properties(newmat PROPERTIES CXX_STANDARD 11)
  target_compile_options(newmat PRIVATE -w)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/newmat-config/config.h CONTENT "")
  target_include_directories(newmat SYSTEM PUBLIC
    ${NEWMAT_SOURCE_DIR}/.. ${PROJECT_BINARY_DIR}/newmat-config)
else()
  find_path(NEWMAT_INCLUDE_DIR newmat/newmat.h REQUIRED)
  find_library(NEWMAT_LIBRARY newmat REQUIRED)
  add_library(newmat UNKNOWN IMPORTED)
  set_target_properties(newmat PROPERTIES
    IMPORTED_LOCATION ${NEWMAT_LIBRARY} INTERFACE_INCLUDE_DIRECTORIES ${NEWMAT_INCLUDE_DIR})
endif()
