#include "Unit_DM_Update.h"

#include "ScriptedResponder.h"
#include "Unit_Application.h"
#include "Unit_Connections.h"
#include "Unit_Messages.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The same refill of the form and rights catalogues in every set, from the program's data files.
PatchStep catalogues()
{
    return {"InsertTbl_SystemActionForms", "update/InsertTbl_SystemActionForms.sql", [](QSqlDatabase &db) {
                return fStageCatalogues(db, QStringLiteral("data/Tbl_Main_FormSystems.csv"),
                                        QStringLiteral("data/Tbl_SystemActionForms.csv"));
            }};
}
} // namespace

// One line per step, in the order they run: the name a failure is listed under, and the file under
// database/ it runs. The server objects' steps take their places among these; such a file defines one
// object and, where it cannot be replaced in place, drops it first: the step is one transaction, so a
// failure never leaves the object missing.
const QList<PatchSet> &fPatchSets()
{
    static const QList<PatchSet> sets{
        {"TDm_DM_Update",
         1600,
         1600,
         {
             {"ADOCommand_Table", "update/TDm_DM_Update/ADOCommand_Table.sql"},
             catalogues(),
         }},
        {"TDm_DM_Update_3",
         1720,
         1720,
         {
             {"ADOCommand_Table", "update/TDm_DM_Update_3/ADOCommand_Table.sql"},
             {"Tbl_Main_TableDocument", "update/TDm_DM_Update_3/Tbl_Main_TableDocument.sql"},
             catalogues(),
         }},
        {"TDm_DM_Update_4",
         2600,
         SchemaPatchRunner::Level,
         {
             catalogues(),
         }},
    };
    return sets;
}

QString fProgramPatchLevel()
{
    return QStringLiteral("%1.%2").arg(SchemaPatchRunner::PatchNo).arg(SchemaPatchRunner::Level);
}

bool fRunPatchAtLogIn()
{
    const QString name = QStringLiteral("ADOConnection_RunPatch");
    SchemaPatchRunner::Outcome outcome = SchemaPatchRunner::Outcome::Failed;
    if (const QString error = fOpenConnection(name, fConnectionTarget(Connection::Main)); !error.isEmpty()) {
        ShowErrorRunPatch({{name, error}});
    } else {
        SchemaPatchRunner runner(QSqlDatabase::database(name, false), fPatchSets(),
                                 {pBalloonStatus, ShowErrorRunPatch});
        outcome = runner.fRun();
    }
    pRemoveConnection(name);
    if (outcome != SchemaPatchRunner::Outcome::Refused) return true;
    pMsgError(QStringLiteral("برای استفاده از این ورژن باید ابتدا با ورژن 1515 بروز رسانی شود"));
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
