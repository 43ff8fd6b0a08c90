#include "data/Unit_Lookups.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QListWidget>

namespace {
const int FormalKindCount = 13;

struct BaseValuta
{
    int recNo = 0;
    QString code;
    QString name;
};

BaseValuta fBaseValuta()
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, CodeFormal, NameValuta FROM Tbl_Acc_DefineValuta"
                                            " WHERE Company = ? AND RecNo = dbo.Fun_Acc_BaseValuta(?)"),
                             {Session.CompanyCode, Session.CompanyCode});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

QString fKindPiece(int kind)
{
    return u'{' + QString::number(kind) + u'}';
}

// The item's key for a query: an empty item counts as 0.
QString fObjectKey(const QString &Object)
{
    return Object.isEmpty() ? QStringLiteral("0") : Object;
}

// Whether a row of the item's group passes the test; Join and Test are SQL written here, over the alias T1.
bool fGroupHas(const QString &Object, const QString &Join, const QString &Test)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Clr_GroupObject G %1"
                                            " WHERE G.Company = ? AND G.RNObject = ? AND %2 LIMIT 1")
                                 .arg(Join, Test),
                             {Session.CompanyCode, fObjectKey(Object)});
    return q.next();
}

bool fIsTrue(const QString &answer)
{
    return answer.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
} // namespace

int fBaseValutaRecNo()
{
    return fBaseValuta().recNo;
}

QString fBaseValutaCode()
{
    return fBaseValuta().code;
}

QString fBaseValutaName()
{
    return fBaseValuta().name;
}

QString fAccRouter(const QString &GroupFormalRecNo)
{
    if (GroupFormalRecNo.isEmpty()) return {};
    return fSqlValue(
        QStringLiteral("SELECT dbo.Fun_Acc_Router(?, (SELECT Router FROM Tbl_Acc_DefineGroupFormal"
                       " WHERE Company = ? AND RecNo = ?))"),
        {Session.CompanyCode, Session.CompanyCode, GroupFormalRecNo});
}

QString fAccRouterAccount(const QString &Value)
{
    if (Value.isEmpty()) return {};
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Acc_Router_Account(?, ?)"), {Session.CompanyCode, Value});
}

bool fGroupFormalExists(const QString &GroupFormalRecNo)
{
    const QString recNo = fSqlValue(
        QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineGroupFormal WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, GroupFormalRecNo});
    return recNo.compare(QLatin1String("0")) > 0;
}

bool fMoeinTakesFormal(const QString &Kinds)
{
    for (int kind = 1; kind <= FormalKindCount; ++kind)
        if (kind != 4 && kind != 5 && kind != 8 && Kinds.contains(fKindPiece(kind))) return true;
    return false;
}

QString pFormalCheckList(QListWidget *CheckList, const QString &Kinds, const QString &Command)
{
    QString saved;
    for (int i = 0; i < CheckList->count(); ++i) {
        QListWidgetItem *item = CheckList->item(i);
        if (Command == QLatin1String("Clear"))
            item->setCheckState(Qt::Unchecked);
        else if (Command == QLatin1String("Fetch"))
            item->setCheckState(Kinds.contains(fKindPiece(i + 1)) ? Qt::Checked : Qt::Unchecked);
        else if (Command == QLatin1String("Save") && item->checkState() == Qt::Checked)
            saved += fKindPiece(i + 1);
    }
    return saved;
}

QString fCodePart(const QString &Code, const QString &Part)
{
    if (Part == QLatin1String("Group")) return Code.left(Session.AccLenGroup);
    if (Part == QLatin1String("Total")) return Code.left(Session.AccLenTotal);
    return {};
}

bool fObjectSerialBarcode(const QString &Object)
{
    return fGroupHas(Object,
                     QStringLiteral("JOIN Tbl_Clr_DefineSerialBarcode T1"
                                    " ON T1.Company = G.Company AND T1.RNGroup = G.RNGroup"),
                     QStringLiteral("T1.Kind = 1 AND T1.IsActive = 1"));
}

bool fObjectSpecialKind7(const QString &Object)
{
    return fGroupHas(Object,
                     QStringLiteral("JOIN Clr.Tbl_DefineGroupObjectSpec T1"
                                    " ON T1.Company = G.Company AND T1.RNGroup = G.RNGroup"
                                    " JOIN Clr.Tbl_NewDefineSpecial T2"
                                    " ON T2.Company = T1.Company AND T2.RecNo = T1.RNSpecial"),
                     QStringLiteral("T2.IndexKind = 7 AND T1.SpecType = 2"));
}

bool fObjectSpecType2(const QString &Object)
{
    return fGroupHas(Object,
                     QStringLiteral("JOIN Clr.Tbl_DefineGroupObjectSpec T1"
                                    " ON T1.Company = G.Company AND T1.RNGroup = G.RNGroup"),
                     QStringLiteral("T1.SpecType = 2"));
}

QString fNextSpecialNumber(const QString &Object, const QString &Group, const QString &Special, bool Enabled)
{
    if (!Enabled) return {};
    // A failure must not come back as a number that looks issued: it reaches the calling form.
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Clr.Fun_GetNextNumberForIntAutoIncSpecial(?, ?, ?, ?)"),
                             {Session.CompanyCode, Object, Special, Group});
    return q.next() ? q.value(0).toString() : QString();
}

QString fArmCostCenterValue(const QString &CostCenter, const QString &Column)
{
    return fSqlValue(
        QStringLiteral("SELECT %1 FROM Tbl_Acc_ArmCostCenters T1"
                       " JOIN Tbl_Main_DefineArm T2 ON T1.Company = T2.Company AND T1.RNArm = T2.RecNo"
                       " WHERE T1.Company = ? AND T1.RNCostCenter = ? ORDER BY T1.RNArm LIMIT 1")
            .arg(fQuotedIdent(Column)),
        {Session.CompanyCode, CostCenter.isEmpty() ? QStringLiteral("0") : CostCenter});
}

void pRelatedProject(DataSet &Rows, int Mode)
{
    const QString object = Rows.asString(QStringLiteral("RNObject"));
    const QString voucher = Rows.asString(QStringLiteral("RecNoAdvert"));
    if (object.isEmpty() || (!voucher.isEmpty() && voucher != QLatin1String("0"))) return;
    const bool warehouse = Mode == 1;
    QString linkColumn = QStringLiteral("RNObject");
    if (!warehouse) {
        const int kind = Rows.value(QStringLiteral("DRefServiceName")).toInt();
        if (kind != 1 && kind != 2) return;
        if (kind == 2) linkColumn = QStringLiteral("RNService");
    }
    if (Mode == 2 ? Session.Sal_RelatedProject : Session.Clr_RelatedProject) return;
    // The first project by key, so that an item with several related projects always gets the same one.
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT T1.RecNo, T1.CodeProject, T1.NameProject, T2.RNGroupProject"
                                  " FROM Tbl_Acc_DefineProject T1"
                                  " JOIN Tbl_Clr_ProjectRelatedObjects T2"
                                  " ON T2.Company = T1.Company AND T2.RNProject = T1.RecNo"
                                  " WHERE T1.Company = ? AND T2.%1 = ? ORDER BY T1.RecNo LIMIT 1")
                       .arg(linkColumn),
                   {Session.CompanyCode, object});
    if (!q.next()) return;
    if (warehouse) {
        Rows.setValue(QStringLiteral("RNProject"), q.value(0));
        Rows.setValue(QStringLiteral("CodeProject"), q.value(1));
        Rows.setValue(QStringLiteral("NameProject"), q.value(2));
    } else {
        Rows.setValue(QStringLiteral("DRefProject"), q.value(0));
        Rows.setValue(QStringLiteral("DCodeProject"), q.value(1));
    }
    Rows.setValue(QStringLiteral("DRNGroupProjectFormal"), q.value(3));
}

bool fCheckNationalCode(int Kind, const QString &Code, bool Iranian)
{
    return fIsTrue(fSqlValue(QStringLiteral("SELECT Main.Fun_CheckNationalCode(?, ?, ?)"),
                             {Kind, Code, Iranian ? 1 : 0}));
}

bool fCheckPostalCode(const QString &Code, bool Iranian)
{
    return fIsTrue(
        fSqlValue(QStringLiteral("SELECT Main.Fun_CheckPostalCode(?, ?)"), {Code, Iranian ? 1 : 0}));
}
