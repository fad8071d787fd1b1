# What "cmake --install" puts under the prefix: the library with its soname, the public header,
# the host and the configuration tool, the shipped data (the default configuration, the profiles,
# the SGML catalogues and the JavaScript checkers with their packages), a pkg-config file and a
# CMake package file. The tree is relocatable: the programs find the library through
# $ORIGIN, and the library finds share/vantrel/ from its own place.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The host's library folder seen from its bin/ folder ("../lib" in the usual layouts). The build
# tree has the same layout, so the programs are linked with the installed RUNPATH from the start.
file(RELATIVE_PATH vantrel_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(vantrel_cli PROPERTIES INSTALL_RPATH "$ORIGIN/${vantrel_bin_to_lib}" BUILD_WITH_INSTALL_RPATH ON)
# The web module lives beside the library it links.
set_target_properties(vantrel_web PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)

install(TARGETS vantrel EXPORT VantrelTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS vantrel_web LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime)
install(TARGETS vantrel_cli vantrel-mkconfig RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(FILES ${CMAKE_SOURCE_DIR}/include/vantrel/vtl.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vantrel
        COMPONENT dev)

# The shipped data, as the build tree's share/vantrel/ holds it.
set(vantrel_share ${CMAKE_INSTALL_DATADIR}/vantrel)
install(FILES ${VANTREL_SHARE_DIR}/qorvelV200.cfg ${CMAKE_SOURCE_DIR}/data/tidyprofiles.xml
              ${VANTREL_CHECKERS_DIR}/options.js
        DESTINATION ${vantrel_share} COMPONENT runtime)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/SP/ DESTINATION ${vantrel_share}/SP COMPONENT runtime
        FILES_MATCHING PATTERN "*.soc")
install(FILES ${VANTREL_CHECKERS_DIR}/jshint/wrapper.js DESTINATION ${vantrel_share}/JSHint COMPONENT runtime)
install(FILES ${VANTREL_CHECKERS_DIR}/jslint/wrapper.js DESTINATION ${vantrel_share}/JSLint COMPONENT runtime)
install(PROGRAMS ${VANTREL_CHECKERS_DIR}/jsl/jsl.js DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME jsl
        COMPONENT runtime)
# The checkers' npm packages, where the set-up installed them.
if(EXISTS ${VANTREL_CHECKERS_DIR}/node_modules)
  install(DIRECTORY ${VANTREL_CHECKERS_DIR}/node_modules/ DESTINATION ${vantrel_share}/node_modules
          USE_SOURCE_PERMISSIONS COMPONENT runtime)
endif()

# pkg-config: the prefix is found from the file's own place, so a moved tree still answers.
file(RELATIVE_PATH vantrel_pc_to_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" vantrel_pc_to_prefix "${vantrel_pc_to_prefix}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/vantrel.pc.in ${CMAKE_BINARY_DIR}/vantrel.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/vantrel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

# find_package(Vantrel): the imported target Vantrel::vantrel.
set(vantrel_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Vantrel)
install(EXPORT VantrelTargets NAMESPACE Vantrel:: DESTINATION ${vantrel_cmake_dir} COMPONENT dev)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/VantrelConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/VantrelConfig.cmake INSTALL_DESTINATION ${vantrel_cmake_dir})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/VantrelConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/VantrelConfig.cmake ${CMAKE_BINARY_DIR}/VantrelConfigVersion.cmake
        DESTINATION ${vantrel_cmake_dir} COMPONENT dev)
