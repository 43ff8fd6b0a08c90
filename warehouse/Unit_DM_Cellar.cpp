#include "Unit_DM_Cellar.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "session/Unit_DM_Reopen.h"

#include <memory>

namespace {
TDM_Cellar *current = nullptr;
std::unique_ptr<TDM_Cellar> owned;

bool fRefresh(DataSet &dataSet, const QString &sql, const QVariantList &values,
              const QString &uniqueTable = {})
{
    dataSet.setProperty("Tag", 0);
    return fReopen(dataSet, sql, values, uniqueTable);
}
} // namespace

QString fMeasureCaption(int indexMeasure)
{
    static const char *const captions[] = {"متراژ", "شمارش", "حجم", "وزن", "سایر"};
    return indexMeasure >= 0 && indexMeasure < 5 ? QString::fromUtf8(captions[indexMeasure]) : QString();
}

TDM_Cellar::TDM_Cellar()
{
    current = this;
    ADO_DefineObject.setFetchMode(DataSet::FetchMode::OnDemand);
}

TDM_Cellar::~TDM_Cellar()
{
    if (current == this) current = nullptr;
}

TDM_Cellar &DM_Cellar()
{
    if (!current) owned = std::make_unique<TDM_Cellar>();
    return *current;
}

void pRegisterCellarHooks()
{
    Registry::pRegisterHook(QStringLiteral("TDM_Cellar.Create"), [](const QVariantList &) {
        owned = std::make_unique<TDM_Cellar>();
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TDM_Cellar.Free"), [](const QVariantList &) {
        owned.reset();
        return QVariant();
    });
}

bool TDM_Cellar::CADO_DefineCellarKind()
{
    return fRefresh(ADO_DefineCellarKind,
                    QStringLiteral("SELECT * FROM Tbl_Clr_DefineCellarKind WHERE Company = ? ORDER BY RecNo"),
                    {Session.CompanyCode});
}

bool TDM_Cellar::CADO_DefineCellar(const QString &codeKind)
{
    return fRefresh(
        ADO_DefineCellar,
        QStringLiteral("SELECT c.*, f.NameFormal AS NameCellarage FROM Tbl_Clr_DefineCellar c"
                       " LEFT JOIN LATERAL (SELECT l.NameFormal FROM View_Acc_ListFormal l"
                       "  WHERE l.Company = c.Company AND l.CodeFormal = c.CodeCellarage LIMIT 1) f"
                       "  ON true"
                       " WHERE c.Company = ? AND EXISTS (SELECT 1 FROM Tbl_Clr_CellarKind ck"
                       "  JOIN Tbl_Clr_DefineCellarKind k ON k.Company = ck.Company AND k.RecNo = ck.RefKind"
                       "  WHERE ck.Company = c.Company AND ck.RefCellar = c.RecNo AND k.CodeKind LIKE ?)"
                       " ORDER BY c.CodeCellar"),
        {Session.CompanyCode, codeKind}, QStringLiteral("Tbl_Clr_DefineCellar"));
}

bool TDM_Cellar::CADO_DefineObject()
{
    return fRefresh(ADO_DefineObject, QStringLiteral("SELECT * FROM Tbl_Clr_DefineObject WHERE Company = ?"),
                    {Session.CompanyCode});
}

bool TDM_Cellar::CADO_DefineScruple()
{
    return fRefresh(
        ADO_DefineScruple,
        QStringLiteral("SELECT s.*, (ARRAY['متراژ', 'شمارش', 'حجم', 'وزن', 'سایر'])[s.IndexMeasure + 1]"
                       " AS Measure FROM Tbl_Clr_DefineScruple s WHERE s.Company = ? ORDER BY s.RecNo"),
        {Session.CompanyCode}, QStringLiteral("Tbl_Clr_DefineScruple"));
}
