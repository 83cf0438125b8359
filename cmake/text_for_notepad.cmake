# cmake -DINPUT=file.txt -DOUTPUT=out.txt -P text_for_notepad.cmake
# A UTF-8 text as Notepad opens it right on every Windows, whatever the
# system's code page: a byte-order mark and CR LF line ends.
file(READ "${INPUT}" content)
string(REPLACE "\r\n" "\n" content "${content}")
string(REPLACE "\n" "\r\n" content "${content}")
string(ASCII 239 187 191 bom)
file(WRITE "${OUTPUT}" "${bom}${content}")
