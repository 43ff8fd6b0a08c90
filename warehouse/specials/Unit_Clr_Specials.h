#pragma once

// What the specials windows share about formulas: a formula is stored as token lines (operands "@SP" and
// the special's key), which the one evaluator reads run together.

#include <QString>
#include <QStringList>

// The evaluator's text of a stored formula: its token lines run together ("12", ".", "5" make 12.5).
QString fSpecialFormulaText(const QString &stored);
// The stored form of tokens: each followed by a line break.
QString fSpecialFormulaStored(const QStringList &tokens);
// The name by which formulas refer to a special.
QString fSpecialOperand(int recNo);
// The titles of the specials along a circle that the formula would close for special recNo (the company's
// other formulas as stored), the first repeated at the end; empty when there is none.
QStringList fSpecialFormulaCycle(int recNo, const QString &formulaText);
