# Fails when a game file names a dictionary key, an event or a body's status
# with a text of its own instead of the one accessor or name of shell/Keys.h,
# shell/EventNames.h (docs/layout.md, "Dictionary keys"). FILES is the
# "|"-separated list of files; ROOT is src/ or tests/ (SHOWN, "src" unless
# given, is how errors name it). EXEMPT lists files under ROOT that test the
# dictionary itself and may name keys as texts. KEYS is the game's shell/Keys.h
# (${ROOT}/shell/Keys.h unless given). On success touches STAMP (if given).
#   cmake -DFILES="a.cpp|b.h" -DROOT=src -P CheckKeys.cmake
#   cmake -DFILES="..." -DROOT=tests -DSHOWN=tests -DEXEMPT="unit/game/shell_keys_test.cpp" -P CheckKeys.cmake
#
# Refused, outside the files that name them:
# - any use of `GlobalVars::vars` but the whole-dictionary ones (dump, clear,
#   entries): a key is read and written through its accessor only;
# - a key made on the spot (`keys::Flag{{"..."}}`, `keys::Key{name}`);
# - an event raised or subscribed to by a text (`dispatch("...")`,
#   `addDispatcher(source, "...", ...)`), a body status set or compared as a text;
# - the local store opened by a text, or one of its keys read or written as a
#   text through the game's store handle `so` (or a test's `store()`,
#   `saved()`; shell/StoreKeys.h names them);
# - in the table and the boards (table/, game/), an object of the running game
#   (a `ContextObject` key of Keys.h: the world, the contact channel, the ball
#   lists, the sounds, the pointer) read from the dictionary past the game's
#   context: only table/gameContext.* reads them;
# - in the layers that are handed the game (table/, ui/, game/, menu/), a
#   shell service made or drawn from without it, so that it looks the game
#   object up in the dictionary instead (`zutil::randomRange(a, b)` with no
#   random source, a `socialConnectionStat()` with no game and client);
# - in src/, an object read from the dictionary in a layer that the game does
#   not read it in by name (`namedReads` below: the sound manager in the shell,
#   the kit and the start-up; the pointer in the kit and the start-up; the
#   tooltip in the shell, the kit, the menu and the start-up).
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" files "${FILES}")

# Where the texts are written, and the dictionary's own definition.
set(namers shell/Keys.h shell/EventNames.h shell/StoreKeys.h shell/GlobalVars.h shell/GlobalVars.cpp)
if(NOT DEFINED SHOWN)
  set(SHOWN src)
endif()
string(REPLACE "|" ";" exempt "${EXEMPT}")

if(NOT DEFINED KEYS)
  set(KEYS ${ROOT}/shell/Keys.h)
endif()
# The keys of the game's context, as Keys.h declares them.
set(contextKeys "")
if(EXISTS ${KEYS})
  file(STRINGS ${KEYS} declared REGEX "ContextObject<.*>[ \t]+[A-Za-z_0-9]+[ \t]*{")
  foreach(line IN LISTS declared)
    string(REGEX MATCH "ContextObject<.*>[ \t]+([A-Za-z_0-9]+)[ \t]*{" found "${line}")
    list(APPEND contextKeys ${CMAKE_MATCH_1})
  endforeach()
endif()
list(JOIN contextKeys "|" contextKeys)
set(contextFiles table/gameContext.h table/gameContext.cpp)

# The objects the game reads under their keys by name, each with the layers
# that read it so (the table and the boards read theirs through the context);
# any other layer is handed the object by its maker.
set(namedReads "soundManager=shell|ui|startup" "mouse=ui|startup" "menuTooltip=shell|ui|menu|startup")
if(EXISTS ${KEYS})
  foreach(entry IN LISTS namedReads)
    string(REGEX MATCH "^[A-Za-z_0-9]+" key "${entry}")
    file(STRINGS ${KEYS} declared REGEX "Object<.*>[ \t]+${key}[ \t]*{")
    if(NOT declared)
      message(FATAL_ERROR "cmake/CheckKeys.cmake names the object key ${key}, which ${KEYS} does not declare")
    endif()
  endforeach()
endif()

set(wholeDictionary "^GlobalVars::vars[ \t\n]*\\.[ \t\n]*(dumpPlain|clear|entries)[ \t\n]*\\(")

# Appends to `errors` every place in `content` (the file `rel`) that matches
# `pattern`, with its line. Walks the text match by match: no lists, so that
# brackets and semicolons of the code cannot split or merge what is found.
function(refuse pattern why)
  set(rest "${content}")
  set(line 1)
  while(TRUE)
    string(REGEX MATCH "${pattern}" hit "${rest}")
    if(hit STREQUAL "")
      break()
    endif()
    string(FIND "${rest}" "${hit}" at)
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(REGEX MATCHALL "\n" newlines "${before}")
    list(LENGTH newlines n)
    math(EXPR line "${line} + ${n}")
    if(NOT hit MATCHES "${wholeDictionary}")
      string(REGEX REPLACE "[ \t\n]+" " " shown "${hit}")
      string(REGEX REPLACE "^[^A-Za-z_]+" "" shown "${shown}")
      string(APPEND errors "  ${SHOWN}/${rel}:${line}: \"${shown}\" ${why}\n")
    endif()
    string(LENGTH "${hit}" length)
    math(EXPR next "${at} + ${length}")
    string(SUBSTRING "${rest}" ${at} ${length} skipped)
    string(REGEX MATCHALL "\n" newlines "${skipped}")
    list(LENGTH newlines n)
    math(EXPR line "${line} + ${n}")
    string(SUBSTRING "${rest}" ${next} -1 rest)
  endwhile()
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

set(keyType "keys::(Key|Flag|Number|Data|Object[ \t]*<[^>;]*>)")
set(errors "")
foreach(file IN LISTS files)
  if(NOT file)
    continue()
  endif()
  file(RELATIVE_PATH rel ${ROOT} ${file})
  if(rel IN_LIST namers OR rel IN_LIST exempt)
    continue()
  endif()
  file(READ ${file} content)
  # Comments may talk about keys: only code counts.
  string(REGEX REPLACE "//[^\n]*" "" content "${content}")
  refuse("GlobalVars::vars[ \t\n]*(\\.[ \t\n]*[A-Za-z_]+[ \t\n]*\\(?|\\[)?[ \t\n]*(\"[^\"\n]*\")?"
         "reaches the dictionary past shell/Keys.h")
  refuse("${keyType}[ \t]*[A-Za-z_0-9]*[ \t]*[({][^;\n]*" "makes a dictionary key of its own")
  refuse("dispatch[ \t]*\\([ \t\n]*\"[^;\n]*" "names an event with a text")
  refuse("addDispatcher[ \t]*\\([^,;]*,[ \t\n]*\"[^;\n]*" "names an event with a text")
  refuse("(setUsarDataStaus|setUsarDataType)[ \t]*\\([ \t\n]*\"[^;\n]*" "names a body status with a text")
  refuse("_status[ \t]*[!=]=[ \t\n]*\"[^;\n]*" "names a body status with a text")
  refuse("getLocal[ \t]*\\([ \t\n]*\"[^;\n]*" "names the local store with a text")
  # `so` is the game's handle; tests also reach the store as `store()` and `saved()`.
  refuse("[^A-Za-z_0-9](so|store[ \t]*\\([ \t]*\\)|saved[ \t]*(\\([ \t]*\\))?)[ \t]*(->|\\.)[ \t]*(get|set|has|erase)[ \t]*\\([ \t\n]*\"[^;\n]*"
         "names a stored key with a text")
  if(rel MATCHES "^(table|ui|game|menu)/")
    # An argument, with one level of brackets in it: `double(N - 1)`.
    set(arg "([^,;()]|\\([^;()]*\\))*")
    refuse("zutil[ \t\n]*::[ \t\n]*randomRange[ \t\n]*\\(${arg},${arg}(,${arg})?\\)"
           "looks the game object up in the dictionary: hand in the game's random source")
    refuse("socialConnectionStat[ \t\n]*>?[ \t\n]*\\([ \t\n]*\\)"
           "looks the game object up in the dictionary: hand in the game and its client")
  endif()
  string(REGEX MATCH "^[a-z]+" layer "${rel}")
  if(SHOWN STREQUAL "src" AND NOT rel IN_LIST contextFiles)
    foreach(entry IN LISTS namedReads)
      string(REGEX MATCH "^([A-Za-z_0-9]+)=(.*)$" found "${entry}")
      set(key ${CMAKE_MATCH_1})
      set(readers ${CMAKE_MATCH_2})
      # In the table and the boards a context object is refused below, with its own reason.
      if(layer MATCHES "^(${readers})$" OR (layer MATCHES "^(table|game)$" AND key MATCHES "^(${contextKeys})$"))
        continue()
      endif()
      refuse("keys::${key}[ \t\n]*\\.[ \t\n]*(get|as|value|on|isSet)[^;\n]*"
             "reads an object where the game does not read it by name: hand it in from its maker")
    endforeach()
  endif()
  if(contextKeys AND rel MATCHES "^(table|game)/" AND NOT rel IN_LIST contextFiles)
    refuse("keys::(${contextKeys})[ \t\n]*\\.[ \t\n]*(get|as|value|on|isSet)[^;\n]*"
           "reads an object of the game past its gameContext")
  endif()
endforeach()

if(errors)
  message(FATAL_ERROR "Dictionary keys, event names, body statuses and stored keys are named once, in shell/Keys.h, "
                      "shell/EventNames.h and shell/StoreKeys.h (docs/layout.md):\n${errors}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
