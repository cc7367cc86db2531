# The Debian package of the program: `cpack -G DEB` in a build folder, after
# building, gives algebra-solver_<version>_<architecture>.deb. scripts/package
# builds it as a release: Release, without tests, with Debian's hardening flags.
#
# The files are what `cmake --install` puts under /usr (ui/CMakeLists.txt and
# cmake/LinuxDesktop.cmake). The version is the project's; the Depends line is
# computed from the program's libraries by dpkg-shlibdeps, which needs dpkg-dev.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME algebra-solver)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ALGEBRA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solver of school algebra equations and inequalities")
set(CPACK_PACKAGE_DESCRIPTION [=[
A small desktop program that solves six kinds of school algebra problems:
the linear equation ax+b=0, the equation with a modulus a|x|=b, the quadratic
equation ax²+bx+c=0, the system of two linear equations, the linear
inequality ax+b>0 and the quadratic inequality ax²+bx+c>0.

Its window, «Сборник решений уравнений и неравенств», is in Russian; numbers
are written with the decimal separator of the user's locale.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# A release is stripped; the dpkg-buildflags that scripts/package passes add -g.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ALGEBRA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Control files owned by root with the modes Debian's policy gives them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
