# The core: the lexicon, result lists, searches and study aids, with no window
# toolkit in it. Every build that needs it (the programs, the node-counting
# copy of the benchmarks, the fuzz targets and the web app) makes it with
# tessaro_add_core from this one list.
get_filename_component(TESSARO_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

set(TESSARO_CORE_SOURCES
    # The word graph: its file, store, check, compiler and catalogue, and the
    # judge of a play.
    lexicon/AlignedSpan.cpp
    lexicon/DictionarySource.cpp
    lexicon/EightBitText.cpp
    lexicon/GraphCheck.cpp
    lexicon/InstallFolder.cpp
    lexicon/LexiconCache.cpp
    lexicon/LexiconCatalogue.cpp
    lexicon/LexiconCompiler.cpp
    lexicon/LexiconFile.cpp
    lexicon/LineReader.cpp
    lexicon/MinimalGraph.cpp
    lexicon/PlayJudge.cpp
    lexicon/PlayWords.cpp
    lexicon/SafeReplace.cpp
    lexicon/WaitCursor.cpp
    lexicon/WordGraph.cpp
    lexicon/WordListFile.cpp
    # Result lists and their orders.
    results/ResultList.cpp
    results/StringPool.cpp
    results/TileProbability.cpp
    results/WordCount.cpp
    # The searches, their matcher, rack, conditions and work budget.
    search/AnagramSearch.cpp
    search/BuildSearch.cpp
    search/ExpressionAutomaton.cpp
    search/ExpressionRewrite.cpp
    search/FitSearch.cpp
    search/LetterRack.cpp
    search/PatternMatcher.cpp
    search/Pages.cpp
    search/PatternSearch.cpp
    search/SearchConditions.cpp
    search/SearchInput.cpp
    search/SearchWork.cpp
    search/Searches.cpp
    # Tables the walks work out once a lexicon, and their memos.
    search/speed/BranchCounts.cpp
    search/speed/BranchSummaries.cpp
    search/speed/LevelCounts.cpp
    search/speed/PathCounts.cpp
    # What players study beside a word.
    study/Alphagrams.cpp
    study/AnagramCount.cpp
    study/BaseForms.cpp
    study/CardBox.cpp
    study/DefinitionIndex.cpp
    study/DefinitionLookup.cpp
    study/DefinitionWriter.cpp
    study/GcideEntries.cpp
    study/Hooks.cpp
    study/Quiz.cpp
    study/SideMarks.cpp
    study/StudyTable.cpp
)

# The pinned word list the shipped lexicons are made from, named in every
# face's source line for them.
file(STRINGS ${TESSARO_ROOT}/data/word-lists/game-list.pin TESSARO_GAME_LIST_PACKAGE REGEX "^package=")
file(STRINGS ${TESSARO_ROOT}/data/word-lists/game-list.pin TESSARO_GAME_LIST_VERSION REGEX "^version=")
string(REPLACE "package=" "" TESSARO_GAME_LIST_PACKAGE "${TESSARO_GAME_LIST_PACKAGE}")
string(REPLACE "version=" "" TESSARO_GAME_LIST_VERSION "${TESSARO_GAME_LIST_VERSION}")
set(TESSARO_GAME_LIST_NAME "${TESSARO_GAME_LIST_PACKAGE} ${TESSARO_GAME_LIST_VERSION}")

# A static library `name` of the core, its headers found from the project's
# root as "lexicon/...", "search/..." and so on.
function(tessaro_add_core name)
    list(TRANSFORM TESSARO_CORE_SOURCES PREPEND ${TESSARO_ROOT}/ OUTPUT_VARIABLE sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${TESSARO_ROOT})
    target_compile_definitions(${name} PRIVATE TESSARO_GAME_LIST="${TESSARO_GAME_LIST_NAME}")
endfunction()
