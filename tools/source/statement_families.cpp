// The statement families of the source language, in the order the compiler
// asks them about a line whose keyword is not one of its own.
#include "tools/source/compiler.h"

namespace picta::source {

const StatementFamily statementFamilies[] = {
    drawingStatements,
    transformStatements,
    chartStatements,
    textStatements,
    objectStatements,
};
const size_t statementFamilyCount = sizeof statementFamilies / sizeof statementFamilies[0];

} // namespace picta::source
