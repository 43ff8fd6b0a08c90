#include "Unit_Ass_Module.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Ass_AssetImport.h"
#include "register/Unit_Ass_DefineDepreciation.h"
#include "register/Unit_Ass_DefineEdict.h"
#include "register/Unit_Ass_PlaceAsset.h"
#include "register/Unit_Ass_SpeciesAsset.h"
#include "session/Unit_Main_PrintManagement.h"

#include <QSqlQuery>

void pAssDefaultValue()
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT LenGEdict, LenDEdict, LenSpecies, LenPlace, LenPlaque, LenSecPlaque, "
                       "StylePlaque, StyleSecPlaque FROM dbo.Fun_Ass_Settings(?)"),
        {Session.CompanyCode});
    if (!q.next()) return;
    Session.AssLenGEdict = q.value(0).toInt();
    Session.AssLenDEdict = q.value(1).toInt();
    Session.AssLenSpecies = q.value(2).toInt();
    Session.AssLenPlace = q.value(3).toInt();
    Session.AssLenPlaque = q.value(4).toInt();
    Session.AssLenSecPlaque = q.value(5).toInt();
    Session.AssStylePlaque = q.value(6).toInt();
    Session.AssStyleSecPlaque = q.value(7).toInt();
}

void pRegisterAssetsModule()
{
    Registry::pRegisterFormClass<TForm_Ass_DefineEdict>("TForm_Ass_DefineEdict");
    Registry::pRegisterFormClass<TForm_Ass_DefineDepreciation>("TForm_Ass_DefineDepreciation");
    Registry::pRegisterFormClass<TForm_Ass_SpeciesAsset>("TForm_Ass_SpeciesAsset");
    Registry::pRegisterFormClass<TForm_Ass_PlaceAsset>("TForm_Ass_PlaceAsset");
    pRegisterAssAcquisitionForms();
    // Only the reports whose templates ship are registered.
    Registry::pRegisterHook(QStringLiteral("TForm_Ass_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(3503, QStringLiteral("Rep_Ass_ReportAssetImport"),
                           QStringLiteral("دریافت دارایی"));
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Ass_Main.pDefaultValue"), [](const QVariantList &) {
        if (Session.ModuleFlags.ShowAsset) pAssDefaultValue();
        return QVariant();
    });
}
