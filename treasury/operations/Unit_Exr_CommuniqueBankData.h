#pragma once

// The statement parts of the bank-advice window (Unit_Exr_CommuniqueBank).

#include <QString>

// The joins the shared filter's advice items read over a line T3: its counter party (LF, by the party's
// kind: a person, a company, a bank account or a cash box) and its bank account (DAB).
QString fExrAdviceFilterJoins();
