# Cuts the librarian's part out of the README, from its heading up to the
# administrator's part: cmake -DREADME=... -DMANUAL=... -P extractmanual.cmake
file(READ "${README}" readme)
string(FIND "${readme}" "# For the librarian\n" start)
if(start EQUAL -1)
    message(FATAL_ERROR "${README} has no \"# For the librarian\" part")
endif()
string(SUBSTRING "${readme}" ${start} -1 librarian)
string(FIND "${librarian}" "\n## For the administrator" end)
if(end EQUAL -1)
    string(FIND "${librarian}" "\n# For developers" end)
endif()
string(SUBSTRING "${librarian}" 0 ${end} manual)
file(WRITE "${MANUAL}.new" "${manual}\n")
# Rewritten only when it changed, so an unchanged manual builds nothing again.
file(COPY_FILE "${MANUAL}.new" "${MANUAL}" ONLY_IF_DIFFERENT)
file(REMOVE "${MANUAL}.new")
