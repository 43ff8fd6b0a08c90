#include "session/Unit_DM_Update.h"

#include "data/Unit_Connections.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString Set1 = QStringLiteral("TDm_DM_Update");
const QString Set3 = QStringLiteral("TDm_DM_Update_3");
const QString Set4 = QStringLiteral("TDm_DM_Update_4");

// The same refill of the form and rights catalogues in every set, from the program's data files.
PatchStep catalogues()
{
    return {"InsertTbl_SystemActionForms", "update/InsertTbl_SystemActionForms.sql", [](QSqlDatabase &db) {
                return fStageCatalogues(db, QStringLiteral("data/Tbl_Main_FormSystems.csv"),
                                        QStringLiteral("data/Tbl_SystemActionForms.csv"));
            }};
}

// A table change or data fix of one set: update/<set>/<name>.sql.
PatchStep script(const QString &set, const QString &name)
{
    return {name, QStringLiteral("update/%1/%2.sql").arg(set, name)};
}

// A script whose changes the owning modules' patches make on every database (database/OBJECTS.md): passed
// over while its file is not written.
PatchStep awaitedScript(const QString &set, const QString &name)
{
    PatchStep step = script(set, name);
    step.awaitsFile = true;
    return step;
}

// The step that installs one server object, "Schema.Name", from the file "Schema.Name.sql" in its module's
// folder of database/objects/; the step bears the object's name unless the set names it otherwise. The
// module that owns the object writes the file (database/OBJECTS.md); it also reaches databases past the
// sets through the base (SchemaPatchRunner).
PatchStep object(const QString &qualifiedName, const QString &step = {})
{
    const QString name = qualifiedName.section(u'.', 1);
    PatchStep result{step.isEmpty() ? name : step, qualifiedName + QStringLiteral(".sql")};
    result.awaitsFile = true;
    return result;
}
} // namespace

// One line per step, in the order they run: the name a failure is listed under, and the file under
// database/ it runs. An object's file defines that one object, with CREATE OR REPLACE or, where it cannot
// be replaced in place, by dropping it first: the step is one transaction, so a failure never leaves the
// object missing.
const QList<PatchSet> &fPatchSets()
{
    static const QList<PatchSet> sets{
        {Set1,
         1600,
         1600,
         {
             script(Set1, "ADOCommand_Table"),
             object("dbo.View_Exr_RequestFromExchequer"),
             object("dbo.VIEW_Acc_HeadDocumentAccounting"),
             object("dbo.View_Clr_DebrisDocument"),
             object("dbo.View_Buy_ObjectTreaty"),
             object("Sal.View_AllDocument"),
             object("dbo.View_Exr_Document"),
             object("dbo.View_Clr_AllDocument"),
             object("dbo.View_Clr_AllGroupObjectServices"),
             object("Sal.View_ObjectsAndServices"),
             object("dbo.View_ClrBuy_AllDetailPrice"),
             object("dbo.View_ClrBuy_AllDocument"),
             object("dbo.View_ClrBuy_GroupServiceObject"),
             object("dbo.View_ClrBuy_DefineGroupObjectService"),
             object("dbo.View_Exr_BankVariance"),
             object("Sal.Tr_DetailDocument2"),
             object("dbo.Tr_Clr_DetailDocument3"),
             catalogues(),
             awaitedScript(Set1, "ADOCommand_Once_Running"),
             awaitedScript(Set1, "OnceInsert_To_Tbl_Clr_SetupDocuments"),
             object("Main.SP_QueryReportPivotSpecial"),
             object("Exr.SP_SaveDocumentImportedFromExcell"),
             object("dbo.SP_Por_SaveDocOutCellar"),
             object("dbo.SP_Por_SaveDocument"),
             object("dbo.SP_Cos_TempOperationManager"),
             object("dbo.Sp_SaveDefineObjectStation"),
             object("Exr.SP_SaveDocumentFromExcell"),
             object("dbo.SP_Buy_CreateDocument"),
             object("dbo.SP_Sal_RecieveAndRefindPerusal"),
             object("Exr.SP_AutoSendAccountingDocuments"),
             object("Sal.SP_CustomersStatement"),
             object("Sal.SP_CustomersAccount"),
             object("dbo.SP_Buy_ReportCostCarryOrderBuy"),
             object("dbo.SP_AutomaticPriceBuy"),
             object("Clr.SP_FetchSpecial", "SP_FetchSpecia"),
             object("Clr.SP_SearchSpecial"),
             object("Clr.SP_SaveWasterMoein"),
             object("Clr.SP_WasterMoein"),
             object("dbo.SP_Clr_DocumentAutoSaveMoeinFromWasterMoein"),
             object("dbo.SP_Acc_AccountCircuit"),
             object("dbo.SP_Acc_AccountPerusal"),
             object("dbo.SP_Acc_AnalyticalReport"),
             object("dbo.SP_Acc_BudgetPerusal"),
             object("dbo.SP_Acc_CashCircuit"),
             object("dbo.SP_Acc_CashReport"),
             object("dbo.SP_Acc_NewAccountCircuit"),
             object("dbo.SP_Acc_NewAccountPerusal"),
             object("Main.SP_QueryReportPivot"),
             object("dbo.SP_Acc_ReportSimpleMonthUnderCollation"),
             object("dbo.SP_Ass_ReportAssetCostPlaque"),
             object("Clr.SP_ControlerSaveDocuments"),
             object("dbo.SP_Clr_SaveDocument"),
             object("Sal.SP_SaveDocSellar"),
             object("dbo.SP_Por_SaveDocInCellar"),
             object("dbo.SP_Ass_ReportAssetCostCircuit"),
             object("dbo.SP_Exr_ManagmentDetailDocuments"),
             object("Exr.SP_Perusal"),
             object("Exr.SP_Circuit"),
             object("Sal.SP_SQLPrintSale"),
             object("Sal.SP_SaveBelong"),
             object("Sal.SP_CustomerStatementDetails"),
             object("Sal.SP_CustomerStatement"),
             object("dbo.SP_Fee_GetAmount_Fish"),
             object("dbo.SP_Fee_GetAmount"),
             object("dbo.SP_Fee_CalcFish"),
             object("dbo.SP_Cos_SaveCostSharingStation"),
             object("dbo.SP_Acc_SaveDocument"),
             object("dbo.SP_Acc_CostSharingSendAndSaveDocument"),
             object("Clr.SP_SetIndexState"),
             object("Clr.SP_DocumentPrice_Contracting"),
             object("dbo.SP_Buy_BuyCircuit"),
             object("dbo.SP_Buy_SaveDocInCellar"),
             object("dbo.SP_Buy_SaveDocOutCellar"),
             object("Clr.SP_CardexPrice"),
             object("Clr.SP_CardexValue"),
             object("Sal.SP_RecieveAndRefindCircuit"),
             object("dbo.SP_Por_UpdateNodeTree"),
             object("Acc.Sp_ReportAccounts"),
             object("dbo.SP_Clr_AutomaticSaveDocument"),
             object("Clr.sp_createdocument", "SP_CreateDocument"),
             object("Clr.SP_FilterAndSaveDocument"),
             object("Clr.SP_CellarKindMoein"),
             object("Sal.SP_BelongTODetailDocument"),
             object("Clr.SP_ObjectPrice_Average"),
             object("Clr.SP_ObjectPriceManualSave"),
             object("Clr.SP_SQLDetailDocument"),
             object("dbo.SP_Clr_CellarCircuit"),
             object("dbo.SP_Clr_CellarPerusal"),
             object("dbo.SP_Clr_SaveCarryFromExcell"),
             object("Clr.SP_SaveOrderBuy"),
             object("dbo.SP_Clr_SaveDocumentFromExcell"),
             object("Clr.SP_ControlerSaveDocumentsRow"),
             object("dbo.SP_Buy_BuyPerusal"),
             object("Acc.SP_ReportDetailBuy_169"),
             object("Sal.SP_selectClrForm"),
             object("Acc.SP_ReportDetailSale_169"),
             object("Sal.SP_Document_pAdvertNo"),
             object("Sal.SP_SaveDocumentFromExcell", "SP_Sal_SaveDocumentFromExcell"),
             object("dbo.Fun_Cos_GetActualInformation"),
             object("Clr.Fun_FGetCodeMoein"),
             object("Exr.Fun_StockBank"),
             object("Clr.Fun_GetSerialBarCodeObject"),
             object("dbo.Fun_Clr_GetDesAccounting"),
             object("dbo.Fun_Acc_BookLegal"),
         }},
        {Set3,
         1720,
         1720,
         {
             script(Set3, "ADOCommand_Table"),
             script(Set3, "Tbl_Main_TableDocument"),
             object("dbo.View_ClrBuy_AllDetailPrice"),
             object("Sal.View_ObjectsAndServicesNew"),
             object("Sal.View_DebrisReturnSale"),
             object("dbo.View_ClrBuy_AllDocument"),
             object("dbo.View_Fee_PersonelName"),
             object("dbo.View_Por_DebrisRequest"),
             object("dbo.View_Exr_Document"),
             object("dbo.View_ClrBuy_GroupServiceObject"),
             object("Sal.View_Store_HeadDocuments"),
             object("Sal.View_DebrisSaleDocumentsInCellar"),
             object("dbo.View_Fee_ListBehoof"),
             object("Ass.View_ModifyPriceAsset"),
             object("Sal.Tr_DetailDocumentRsv"),
             object("dbo.Tr_Clr_DetailDocument3"),
             catalogues(),
             awaitedScript(Set3, "ADOCommand_Once_Running"),
             object("Acc.SP_ReportDetailBuy_169"),
             object("dbo.SP_Cos_GetEstimateSalaryCosts"),
             object("dbo.SP_Buy_BuyPerusal"),
             object("dbo.SP_Clr_CellarPerusal"),
             object("Main.SP_QueryReportPivotSpecial"),
             object("Main.SP_QueryReportPivotSpecialFilter"),
             object("Clr.SP_SQLDetailDocument"),
             object("dbo.SP_Acc_CostSharingSendAndSaveDocument"),
             object("dbo.SP_Acc_AccountCircuit"),
             object("Clr.sp_createdocument", "SP_CreateDocument"),
             object("Clr.SP_ObjectPriceManualSave"),
             object("Sal.SP_CustomersStatement"),
             object("Sal.SP_CustomerStatement"),
             object("Sal.SP_CustomerStatementDetails"),
             object("Sal.SP_SalePerusal"),
             object("dbo.SP_Bud_CompareReport"),
             object("dbo.SP_Bud_ListDocuments"),
             object("Sal.SP_SaleCircuit"),
             object("Sal.SP_SaveDocumentFromExcell"),
             object("Sal.SP_SQLPrintSale"),
             object("Sal.SP_ValueAdded"),
             object("dbo.SP_Buy_BuyCircuit"),
             object("dbo.SP_Buy_SaveDocumentFromExcell"),
             object("dbo.SP_Clr_SaveDocumentFromExcell"),
             object("Sal.SP_ReportRealExtant_List"),
             object("Clr.SP_SQLHeadDocument"),
             object("Clr.SP_ControlerSaveDocuments"),
             object("dbo.SP_Clr_RemindOfProducts"),
             object("Sal.SP_CreateTempListDocument"),
             object("Sal.SP_selectClrForm"),
             object("Sal.SP_SaleDocuments_SalePrice"),
             object("Acc.SP_SendAndSaveDocument"),
             object("Sal.SP_Store_ManageTempExportation"),
             object("dbo.SP_Por_GetProductLists"),
             object("Clr.SP_SearchSpecial"),
             object("dbo.SP_Acc_AccountPerusal"),
             object("dbo.SP_Fee_CalcFish"),
             object("dbo.SP_Fee_GetAmount_Fish"),
             object("dbo.SP_Clr_SaveDocument"),
             object("dbo.SP_Buy_SaveDocInCellar"),
             object("dbo.SP_Clr_SaveDocInCellar"),
             object("dbo.SP_Buy_SaveDocOutCellar"),
             object("dbo.SP_Clr_SaveDocOutCellar"),
             object("Sal.SP_SaveBelong"),
             object("Clr.SP_CellarKindMoein"),
             object("Acc.SP_DeleteDocumentAccounting"),
             object("Ass.SP_SaveDetailModifyGroup"),
             object("dbo.SP_Clr_AutomaticSaveDocument"),
             object("dbo.SP_Acc_SaveDocument"),
             object("dbo.SP_Clr_DeleteDocCellarInSal"),
             object("Sal.SP_SaveDocumentFromMacro"),
             object("dbo.SP_Mac_SaveDocumentFromExcell"),
             object("Clr.SP_CheckSpecial"),
             object("dbo.SP_Por_SaveDocInCellar"),
             object("Exr.SP_Perusal"),
             object("dbo.SP_Por_SaveDocOutCellar"),
             object("dbo.SP_Buy_SaveDocument"),
             object("dbo.SP_Buy_SQLDetailDocument"),
             object("Sal.SP_SaveDocSellar"),
             object("Clr.SP_BuyPerusal"),
             object("Exr.SP_SaveDetailDocument"),
             object("Sal.SP_SaveCopyDocument"),
             object("Exr.SP_Circuit"),
             object("Sal.SP_BelongTODetailDocument"),
             object("Sal.SP_Store_SaveDocument"),
             object("dbo.Sp_Store_DefineFormalAndCustomer"),
             object("Clr.SP_ControlerSaveDocumentsRow"),
             object("dbo.SP_Clr_DebrisDocument"),
             object("dbo.SP_Clr_OrderForecastReport"),
             object("Sal.SP_SaveDocSellarMacro"),
             object("dbo.SP_Mac_SaveDocInCellar"),
             object("Sal.SP_RecieveAndRefindCircuit"),
             object("dbo.SP_Por_GetConSumption"),
             object("dbo.SP_ExportSaleDocumentsToExrSystem"),
             object("Exr.SP_ManageTempDetailAccounting"),
             object("Sal.SP_SaveDocument"),
             object("Sal.SP_SelectSalForm"),
             object("Exr.SP_SaveDocumentFromExcell", "SP_Exr_SaveDocumentFromExcell"),
             object("dbo.SP_Cos_Circuit"),
             object("Sal.SP_CustomerAccount"),
             object("dbo.SP_Fee_InsuranceReports"),
             object("dbo.SP_Clr_CloseYear"),
             object("dbo.SP_Acc_CloseAccount"),
             object("dbo.SP_Sal_RecieveAndRefindPerusal"),
             object("Clr.SP_BuyCircuit"),
             object("dbo.SP_Ass_CheckBeforCalculationDepreciation"),
             object("dbo.SP_Buy_ReportCostCarryOrderBuy"),
             object("Clr.SP_ObjectPrice_Rollback"),
             object("Exr.Fun_StockBank"),
             object("dbo.Fun_Cos_GetActualInformation"),
             object("Clr.Fun_GetObjectProductTree"),
             object("dbo.Fun_Clr_GetDesAccounting"),
             object("dbo.Fun_Buy_GetDesAccounting"),
             object("Clr.Fun_FGetCodeMoein"),
         }},
        {Set4,
         2600,
         SchemaPatchRunner::Level,
         {
             awaitedScript(Set4, "ADOCommand_Table"),
             object("Clr.View_InventorySerialObjectsDetail"),
             object("Clr.View_InventoryObject"),
             awaitedScript(Set4, "ADOCommand_Once_Running"),
             awaitedScript(Set4, "OnceInsert_To_Tbl_Clr_SetupDocuments"),
             catalogues(),
             object("Clr.SP_CheckSpecial"),
             object("Clr.SP_ControlerSaveDocumentsRow"),
             object("Clr.SP_FetchSerial"),
             object("Clr.SP_SQLDetailDocument"),
             object("Main.SP_QueryReportSerial"),
             object("Main.SP_QueryReportSerialFilter"),
             object("dbo.SP_Clr_SavePriceFromExcell"),
             object("Sal.SP_ServiceDocOutCellar"),
             object("dbo.SP_Clr_AutomaticSaveDocument"),
             object("Exr.Fun_StockCash"),
             object("Clr.Fun_GetSpecialValue"),
         }},
    };
    return sets;
}

QString fProgramPatchLevel()
{
    return QStringLiteral("%1.%2").arg(SchemaPatchRunner::PatchNo).arg(SchemaPatchRunner::Level);
}

bool fPersianCollation(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral(
               "SELECT 1 FROM pg_database WHERE datname = current_database() "
               "AND pg_encoding_to_char(encoding) = 'UTF8' AND ((datlocprovider = 'i' AND "
               "lower(daticulocale) LIKE 'fa%') OR lower(datcollate) LIKE 'fa\\_ir%')")) &&
           q.next();
}

bool fIsLogInRole(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral(
               "SELECT EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid "
               "JOIN pg_roles r ON r.oid = m.member WHERE g.rolname = 'tarvanel_logins' AND r.rolname = session_user)")) &&
           q.next() && q.value(0).toBool();
}

bool fRunPatchAtLogIn()
{
    const QString name = QStringLiteral("ADOConnection_RunPatch");
    SchemaPatchRunner::Outcome outcome = SchemaPatchRunner::Outcome::Failed;
    QString refusal;
    if (const QString error = fOpenConnection(name, fConnectionTarget(Connection::Main)); !error.isEmpty()) {
        ShowErrorRunPatch({{name, error}});
    } else if (fIsLogInRole(QSqlDatabase::database(name, false))) {
        // A site's client computer changes nothing: the installer brings the database up, and one not
        // complete at this program's level is refused, naming it.
        outcome = SchemaPatchRunner::Outcome::Done;
        refusal = SchemaPatchRunner::fSchemaStateRefusal(QSqlDatabase::database(name, false));
    } else {
        SchemaPatchRunner runner(QSqlDatabase::database(name, false), fPatchSets(),
                                 {pBalloonStatus, ShowErrorRunPatch});
        outcome = runner.fRun();
        // A run that stopped short, or a database left between levels by another, is not worked on.
        if (outcome == SchemaPatchRunner::Outcome::Done || outcome == SchemaPatchRunner::Outcome::Failed)
            refusal = SchemaPatchRunner::fSchemaStateRefusal(QSqlDatabase::database(name, false));
    }
    pRemoveConnection(name);
    if (outcome == SchemaPatchRunner::Outcome::Refused)
        pMsgError(QStringLiteral("برای استفاده از این ورژن باید ابتدا با ورژن 1515 بروز رسانی شود"));
    else if (outcome == SchemaPatchRunner::Outcome::NeedsAdministrator)
        pMsgError(NeedsAdministratorText);
    else if (outcome == SchemaPatchRunner::Outcome::NeedsCalcFunctions)
        pMsgError(NeedsCalcFunctionsText);
    else if (outcome == SchemaPatchRunner::Outcome::NeedsRoleFunctions)
        pMsgError(NeedsRoleFunctionsText);
    else if (outcome == SchemaPatchRunner::Outcome::Newer)
        pMsgError(NewerDatabaseText);
    else if (!refusal.isEmpty())
        pMsgError(refusal);
    else
        return true;
    pEndProgram(1);
    return false;
}

// Stands in for the shared list window until it exists; only this function changes then.
void ShowErrorRunPatch(const QList<PatchFailure> &failures)
{
    const QString title = QStringLiteral("لیست اشکالات زمان بروز رسانی");
    if (ScriptedResponder::active()) {
        QStringList rows;
        for (const PatchFailure &f : failures)
            rows << f.ScriptsName + u'\t' + f.DescError;
        ScriptedResponder::respond({QStringLiteral("MultiList"), title, rows.join(u'\n'), {}, {"Ok"}, {}},
                                   QStringLiteral("Ok"));
        return;
    }
    pDefaultCursor();
    QDialog dialog;
    dialog.setWindowTitle(title);
    auto *table = new QTableWidget(int(failures.size()), 2, &dialog);
    table->setHorizontalHeaderLabels({QStringLiteral("موضوع اشکال"), QStringLiteral("شرح اشکال")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setColumnWidth(0, 200);
    table->setColumnWidth(1, 700);
    for (int row = 0; row < failures.size(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(failures[row].ScriptsName));
        table->setItem(row, 1, new QTableWidgetItem(failures[row].DescError));
    }
    (new QVBoxLayout(&dialog))->addWidget(table);
    dialog.resize(1100, 500);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center().x() - dialog.width() / 2, 200);
    dialog.exec();
}
