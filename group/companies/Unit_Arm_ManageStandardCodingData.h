#pragma once

// The data layer of linking a member company's chart (or fiscal years) to the group's standard chart
// (Unit_Arm_ManageStandardCoding). Each function throws SqlError. The rows and every link are the server's
// (dbo.Fun_Arm_CodingRows, Acc.Sp_LinkingStandardCode, Acc.Sp_LinkingStandardCodeRows, whose headers state
// the rules), for the session's company only, under rights 11011 (fiscal years 11009).

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariant>

class DataSet;

// p_level of the linking functions: the position of the window's level list.
enum class CodingLevel
{
    Group = 0,
    Total = 1,
    Moein = 2,
    Detail = 3,
    CostCenter = 4,
    Project = 5,
    FiscalYear = 6
};

// Side of dbo.Fun_Arm_CodingRows: which of the window's three lists a row belongs to.
enum class CodingSide
{
    Own = 1,      /**< the company's rows without a link */
    Standard = 2, /**< the head company's rows */
    Linked = 3    /**< the company's linked rows with their standard rows */
};

// p_operation of Acc.Sp_LinkingStandardCode.
enum class CodingLink
{
    Link = 1,   /**< each own row linked to the standard row */
    Unlink = 2, /**< the own rows' links taken back */
    Align = 4   /**< a Moein given the standard Moein's detail structure, then linked */
};

void pOpenArmCodingRows(DataSet &rows, int level, CodingSide side);
// The own rows linked, unlinked or aligned to the standard row (0 when unlinking).
void pArmLinkCoding(int level, CodingLink operation, const QList<int> &own, const QVariant &standard);

// A refused row of a workbook's links: its sheet row, the server's words, and for a Moein of another
// detail structure its key and the standard Moein's, so that it can be aligned.
struct ArmCodingRefusal
{
    QString row, message;
    QVariant recNo;
    int standard = 0;
};
// The workbook's rows (Row, Code, StandardCode, CodingType) linked, each on its own: the refused ones.
QList<ArmCodingRefusal> fArmLinkCodingRows(int level, const QJsonArray &rows);
