#include "documents/Unit_Clr_ListDocuments.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_ListDocumentsData.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Clr_ListDocuments::TForm_Clr_ListDocuments(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_ListDocuments"));
    setWindowTitle(QStringLiteral("ليست اسناد"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    QAction *exit = bar->addAction(QStringLiteral("خروج"), this, &QDialog::reject);
    exit->setObjectName(QStringLiteral("AclExit"));
    exit->setShortcut(Qt::Key_Escape);
    bar->addAction(QStringLiteral("راهنما"))->setObjectName(QStringLiteral("AclHelp"));
    bar->addSeparator();
    AclExportTo = bar->addAction(QStringLiteral("خروجي به"), this, [this] {
        pExportList(this, &ADO_ListDocuments, MyDBGrid_ListDocuments, windowTitle(), windowTitle());
    });
    AclExportTo->setObjectName(QStringLiteral("AclExportTo"));
    AclPrint = bar->addAction(QStringLiteral("چاپ"), this, [this] { pPrint(1); });
    AclPrint->setObjectName(QStringLiteral("AclPrint"));
    AclPreview = bar->addAction(QStringLiteral("پيش نمايش"), this, [this] { pPrint(2); });
    AclPreview->setObjectName(QStringLiteral("AclPreview"));
    AclPreview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    AclDesign = bar->addAction(QStringLiteral("طراحي"), this, [this] { pPrint(3); });
    AclDesign->setObjectName(QStringLiteral("AclDesign"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("اول"), this, [this] { ADO_ListDocuments.first(); });
    bar->addAction(QStringLiteral("قبلي"), this, [this] { ADO_ListDocuments.prior(); });
    bar->addAction(QStringLiteral("بعدي"), this, [this] { ADO_ListDocuments.next(); });
    bar->addAction(QStringLiteral("آخر"), this, [this] { ADO_ListDocuments.last(); });
    layout->addWidget(bar);
    MyDBGrid_ListDocuments = fListGrid(&ADO_ListDocuments, {}, this);
    MyDBGrid_ListDocuments->setObjectName(QStringLiteral("MyDBGrid_ListDocuments"));
    layout->addWidget(MyDBGrid_ListDocuments, 1);
    resize(960, 480);
}

void TForm_Clr_ListDocuments::pManagerForm(int mode, const QString &date, const QList<int> &cellars,
                                           const QList<int> &keys, int requestRow)
{
    vIndex = mode;
    vDocumentDate = date;
    struct Column
    {
        const char *field;
        QString title;
        int width;
    };
    const QList<Column> columns = mode == 3 ? QList<Column>{{"CodeCellar", QStringLiteral("کد انبار"), 81},
                                                            {"NameCellar", QStringLiteral("نام انبار"), 91},
                                                            {"NameDocument", QStringLiteral("عنوان سند"), 74},
                                                            {"DocumentNo", QStringLiteral("شماره سند"), 60},
                                                            {"DocumentDate", QStringLiteral("تاريخ سند"), 55},
                                                            {"NameFormal", QStringLiteral("طرف مقابل"), 75},
                                                            {"NameScruple", QStringLiteral("واحد سنجش"), 75},
                                                            {"Value", QStringLiteral("مقدار"), 75},
                                                            {"State", QStringLiteral("وضعيت"), 50}}
                                            : QList<Column>{{"CodeCellar", QStringLiteral("کد انبار"), 81},
                                                            {"NameCellar", QStringLiteral("نام انبار"), 91},
                                                            {"NameDocument", QStringLiteral("عنوان سند"), 74},
                                                            {"DocumentNo", QStringLiteral("شماره سند"), 84},
                                                            {"DocumentDate", QStringLiteral("تاريخ سند"), 74},
                                                            {"UserName", QStringLiteral("صادر کننده"), 81},
                                                            {"State", QStringLiteral("وضعيت"), 75},
                                                            {"NameFormal", QStringLiteral("طرف مقابل"), 85}};
    TDBGridColumns &gridColumns = MyDBGrid_ListDocuments->Columns();
    gridColumns.Clear();
    for (const Column &c : columns) {
        TColumn *column = gridColumns.Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(c.title);
        column->Title().SetAlignment(Qt::AlignCenter);
        column->SetWidth(c.width);
    }
    for (QAction *action : {AclPrint, AclPreview, AclDesign})
        action->setVisible(mode != 3);
    ADO_ListDocuments.close();
    const SqlStatement rows = fClrListDocumentRows(mode, date, cellars, keys, requestRow);
    ADO_ListDocuments.setSql(rows.sql, rows.values);
    try {
        ADO_ListDocuments.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Clr_ListDocuments::pPrint(int mode)
{
    if (vIndex == 3 || fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    pReportQuery(mode,
                 vIndex == 1 ? QStringLiteral("Rep_Clr_ConfValue") : QStringLiteral("Rep_Clr_ConfPrice"),
                 windowTitle(), ADO_ListDocuments);
}
