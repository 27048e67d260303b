# Installs the libraries, the example host, the public headers and the CMake package Mervox.
include(CMakePackageConfigHelpers)

set(headers ${CMAKE_INSTALL_INCLUDEDIR}/mervox)
set(package ${CMAKE_INSTALL_LIBDIR}/cmake/Mervox)
if(WIN32)
  set(beside_core ${CMAKE_INSTALL_BINDIR})
else()
  set(beside_core ${CMAKE_INSTALL_LIBDIR})
endif()

get_property(readers GLOBAL PROPERTY MERVOX_READERS)
install(TARGETS mervox14 EXPORT Mervox INCLUDES DESTINATION ${headers})
install(TARGETS ${readers} LIBRARY DESTINATION ${beside_core})
install(TARGETS mervox-merge)

install(FILES
  toolkit/atom.h toolkit/curve_integrals.h toolkit/cvector.h toolkit/datafile.h toolkit/export.h
  toolkit/fft.h toolkit/gaussian.h toolkit/interpolate.h toolkit/minimise.h toolkit/spline.h
  toolkit/stringextra.h
  DESTINATION ${headers}/toolkit)
install(FILES plugins/contract.h DESTINATION ${headers}/plugins)
install(FILES
  engine/mervox.h engine/module.h engine/overlap.h engine/project.h engine/raw.h engine/registry.h
  engine/scans.h engine/wdata.h engine/weight.h
  DESTINATION ${headers}/engine)

install(EXPORT Mervox NAMESPACE Mervox:: FILE MervoxConfig.cmake DESTINATION ${package})
write_basic_package_version_file(MervoxConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/MervoxConfigVersion.cmake DESTINATION ${package})
