# Writes the header that names the program's version and the day it was built:
#   cmake -DOUTPUT=<file> -DVERSION=<x.y> -P BuildStamp.cmake
# The day is UTC (SOURCE_DATE_EPOCH, when set, gives it), and the file is rewritten only when its
# text changes, so a build recompiles its readers once a day at most.
string(TIMESTAMP year "%Y" UTC)
string(TIMESTAMP month "%m" UTC)
string(TIMESTAMP day "%d" UTC)
math(EXPR month "${month}")
math(EXPR day "${day}")
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "#pragma once
// Written by the build: the program's version and the day it was built.
constexpr char16_t kProgramVersion[] = u\"${VERSION}\";
constexpr int kBuildYear = ${year};
constexpr int kBuildMonth = ${month};
constexpr int kBuildDay = ${day};
")
