# Writes the site's service worker from its template, with the site's version
# (the first 16 hex digits of a SHA-256 over each file's name and digest) and
# each file it caches with the file's SHA-256, and the list of all the site's
# files, one a line, which scripts/package ships. Run by the build once the
# other files are made:
#   cmake -DSITE=<folder> -DFILES=<name|name|...> -DPAGE=<name> -DWORKER=<name>
#         -DTEMPLATE=<service-worker.js> -DLIST=<site-files.txt> -P write_service_worker.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(digests "")
set(checked "")
foreach(file IN LISTS FILES)
  if(file STREQUAL WORKER)
    continue()
  endif()
  if(NOT EXISTS "${SITE}/${file}")
    message(FATAL_ERROR "The site has no ${file}: the list of its files names one that the build did not make")
  endif()
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND checked "${file}=${digest}")
endforeach()
string(SHA256 ALGEBRA_SITE_VERSION "${digests}")
string(SUBSTRING "${ALGEBRA_SITE_VERSION}" 0 16 ALGEBRA_SITE_VERSION)
set(ALGEBRA_SITE_PAGE "${PAGE}")
string(REPLACE ";" " " ALGEBRA_SITE_DIGESTS "${checked}")
configure_file("${TEMPLATE}" "${SITE}/${WORKER}" @ONLY)

string(REPLACE ";" "\n" lines "${FILES}")
file(CONFIGURE OUTPUT "${LIST}" CONTENT "${lines}\n" @ONLY)
