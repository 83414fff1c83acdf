# Writes the manual page of morvelt-cli from its own --help and the --help of every command, so
# the page never tells anything the tool does not. Run as: cmake -DCLI=... -DOUT=... -DVERSION=...
# -P ManPage.cmake

function(help_of out)
  execute_process(COMMAND ${CLI} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${CLI} ${ARGN} --help failed")
  endif()
  # troff: backslashes escaped, no line may start with a control character.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

help_of(main)
set(page ".TH MORVELT-CLI 1 \"\" \"Morvelt ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\nmorvelt-cli \\- Morvelt's calculation core from a terminal\n")
string(APPEND page ".SH SYNOPSIS\n.B morvelt-cli\n.I COMMAND\n[\\fIOPTIONS\\fR]\n")
string(APPEND page ".SH DESCRIPTION\n.nf\n${main}.fi\n.SH COMMANDS\n")

# The command names are the first words of the lines under "Commands:".
string(REGEX MATCH "Commands:\n(  [^\n]*\n)+" block "${main}")
string(REGEX MATCHALL "\n  [a-z]+" names "${block}")
foreach(n ${names})
  string(STRIP "${n}" name)
  help_of(help ${name})
  string(APPEND page ".SS ${name}\n.nf\n${help}.fi\n")
endforeach()
string(APPEND page ".SH SEE ALSO\n.BR morvelt (1)\n")
file(WRITE ${OUT} "${page}")
