# Runs the analysis program and the stiffness-ratio program on the small
# files of FIXTURES (in WORK) whose results a user could take for computed
# ones, and checks what the programs say:
#   - a beam without torsion whose inner node lies 0.1 µm off its line: the
#     turns about the line are held with a note, and the member moments are
#     the straight clamped beam's (-30 and -10), not those of hinged joints;
#   - a roof brace whose crossing lies 1 µm above the roof: the case is not
#     computed, naming the crossing node, as when it lies in the roof;
#   - a braced bay whose tension-only iteration may not settle: its print
#     file marks the case unconverged, and the stiffness-ratio program
#     refuses it (exit status 1) saying so;
#   - a small frame with a BOUNDARY row that restrains nothing: 支点数 2.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB fixtures ${FIXTURES}/*)
file(COPY ${fixtures} ${FRAME} DESTINATION ${WORK})

# The print file as UTF-8 (the programs write CP932).
function(print_text name out)
  execute_process(COMMAND iconv -f CP932 -t UTF-8 ${WORK}/${name}.PRN OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}.PRN could not be read")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(solve name)
  execute_process(COMMAND ${SOLVER} ${WORK}/${name}.dat RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "zelk3d-solve on ${name}.dat exited with ${status}: ${err}")
  endif()
endfunction()

function(expect name text what)
  string(FIND "${text}" "${what}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: '${what}' not found")
  endif()
endfunction()

function(expect_not name text what)
  string(FIND "${text}" "${what}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${name}: '${what}' found")
  endif()
endfunction()

solve(kinked)
print_text(kinked prn)
expect(kinked "${prn}" "節点 2 の回転（方向 1.0000, 0.0000, 0.0000）は剛性がないため拘束しました。")
expect(kinked "${prn}" "     1     1 B        0.0000E+00  0.0000E+00  3.0000E+01  0.0000E+00 -3.0000E+01")
expect(kinked "${prn}" "           2          0.0000E+00  0.0000E+00 -1.0000E+01  0.0000E+00 -1.0000E+01")
expect_not(kinked "${prn}" "未計算")

solve(lifted)
print_text(lifted prn)
expect(lifted "${prn}" "解析ケース       1  C1  （未計算）")
expect(lifted "${prn}" "剛性のない方向に荷重があります（節点 9 の")

solve(bay)
print_text(bay prn)
expect(bay "${prn}" "解析ケース       1  C1  （未収束）")
execute_process(COMMAND ${STOREYS} ${WORK}/bay.dat ${WORK}/bay.daf ${WORK}/bay.PLT
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the stiffness-ratio program on an unconverged case exited with ${status}: ${err}")
endif()
expect(bay "${err}" "解析ケース 1 は収束していません（未収束）。")

# The frame with a row restraining nothing after its two supports.
get_filename_component(frame ${FRAME} NAME)
file(READ ${WORK}/${frame} data)
string(REPLACE "MATERIAL\r\n" "    3,0,0,0,0,0,0,,,,,,\r\nMATERIAL\r\n" data "${data}")
file(WRITE ${WORK}/empty_row.dat "${data}")
solve(empty_row)
print_text(empty_row prn)
expect(empty_row "${prn}" "支点数                  2\n")
file(REMOVE_RECURSE ${WORK})
