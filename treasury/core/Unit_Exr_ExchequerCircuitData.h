#pragma once

// The data layer of the treasury circulation (TForm_Exr_ExchequerCircuit): its rows are one server function
// that reads as the user (Exr.SP_Circuit); a document's kind of establishment and operation for opening it.
// Every call throws SqlError.

#include <QString>
#include <QVariant>

// The circulation's rows: bound company, level, the main, operation and currency codes (text[]), start (null
// from the beginning), end and the settled choice; for the print first the title, start and end as columns.
QString fExrCircuitSql(bool print);
// True when the treasury document is in the imprest documents (Established 1).
bool fExrDocumentEstablished(const QVariant &recNo);
// The treasury document's IndexKind (an advice: 1 withdrawal).
int fExrDocumentIndexKind(const QVariant &recNo);
