# Writes SITE/offline.json: the page's files that its service worker keeps for offline play once
# the game has started. These are the files fetched by address (the folders not packed into
# flyout.data), the levels in their packed form only. Run with cmake -DSITE=<folder> -P.
file(GLOB_RECURSE files RELATIVE ${SITE}
  ${SITE}/assets/Aids/* ${SITE}/assets/Levels/*.lvl ${SITE}/assets/Challenge/*.lvl ${SITE}/assets/Notes/* ${SITE}/assets/SFX/*)
list(FILTER files EXCLUDE REGEX "\\.(gz|br)$")
list(SORT files)
set(json "[")
set(sep "")
foreach(f ${files})
  string(APPEND json "${sep}\n\"${f}\"")
  set(sep ",")
endforeach()
string(APPEND json "\n]\n")
file(WRITE ${SITE}/offline.json "${json}")
list(LENGTH files n)
message(STATUS "offline.json: ${n} files")
