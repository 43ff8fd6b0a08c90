#include "tax/Unit_Fee_TaxFile.h"

#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "tax/Unit_Fee_TaxCommon.h"
#include "tax/Unit_Fee_TaxFileRecords.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Fee_TaxFile::TForm_Fee_TaxFile(int year, int month, int codeArm, QWidget *parent)
    : QDialog(parent), vYear(year), vMonth(month), vCodeArm(codeArm)
{
    setObjectName(QStringLiteral("Form_Fee_TaxFile"));
    setWindowTitle(QStringLiteral("ايجاد فايل سازمان امور مالياتي"));
    setLayoutDirection(Qt::RightToLeft);
    auto *create = new QAction(QStringLiteral("ايجاد فايل"), this);
    create->setObjectName(QStringLiteral("AclCreateFloppy"));
    create->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(create, &QAction::triggered, this, [this] { AclCreateFloppyExecute(); });
    auto *path = new QAction(QStringLiteral("مسير فايل کارمندان"), this);
    path->setObjectName(QStringLiteral("AclPersonelDirect"));
    connect(path, &QAction::triggered, this, [this] { AclPersonelDirectExecute(); });
    auto *exit = new QAction(QStringLiteral("خروج"), this);
    exit->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(exit, &QAction::triggered, this, &QDialog::reject);
    ADO_WH = new DataSet(this);
    const QList<QAction *> prints =
        fTaxPrintActions(this, QStringLiteral("Rep_Fee_TaxFile"), ADO_WH, [this](bool design) {
            if (design || !ADO_WH->isEmpty()) return true;
            pMsgError(QStringLiteral("فایل دیسکت مالیات تهیه نشده است"));
            return false;
        });
    AclExportTo = new QAction(QStringLiteral("ارسال به اکسل"), this);
    AclExportTo->setObjectName(QStringLiteral("AclExportTo"));
    connect(AclExportTo, &QAction::triggered, this, [this] {
        if (ADO_WH->isEmpty()) return;
        pExportList(this, ADO_WH, Grid_WH, QStringLiteral("لیست حقوق ماهانه"),
                    QStringLiteral("لیست حقوق ماهانه"));
    });
    // Not shown: the columns and their titles the workbook takes, the lines by the catalogue's titles.
    QList<QPair<QString, QString>> columns{{QStringLiteral("RowNo"), QStringLiteral("رديف")},
                                           {QStringLiteral("NationalCode"), QStringLiteral("شماره ملي")},
                                           {QStringLiteral("NamePersonel"), QStringLiteral("نام")},
                                           {QStringLiteral("FamilyPersonel"), QStringLiteral("نام خانوادگي")},
                                           {QStringLiteral("CountMonth"), QStringLiteral("ماههاي کارکرد")},
                                           {QStringLiteral("StatusA"), QStringLiteral("وضعيت محل خدمت")},
                                           {QStringLiteral("DateSatrt"), QStringLiteral("تاريخ شروع به کار")},
                                           {QStringLiteral("DateEnd"), QStringLiteral("تاريخ پايان کار")}};
    try {
        QSqlQuery titles = fOpenQuery(
            QStringLiteral("SELECT IndexTax, TaxName FROM Tbl_Fee_FormulaTaxTitles ORDER BY IndexTax"));
        while (titles.next())
            columns << qMakePair(QStringLiteral("Tax%1").arg(titles.value(0).toInt()),
                                 titles.value(1).toString().trimmed());
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pShowList({});
    Grid_WH = fListGrid(ADO_WH, columns, this);
    Grid_WH->setObjectName(QStringLiteral("Grid_WH"));
    Grid_WH->hide();
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({create, path});
    toolBar->addActions(prints);
    toolBar->addActions({AclExportTo, exit});
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Edit_Path = new QLineEdit(this);
    Edit_Path->setObjectName(QStringLiteral("Edit_Path"));
    Edit_Path->setReadOnly(true);
    const auto list = [this](const char *name) {
        auto *box = new QListWidget(this);
        box->setObjectName(QLatin1String(name));
        box->setLayoutDirection(Qt::RightToLeft);
        return box;
    };
    List_WK = list("List_WK");
    List_WH = list("List_WH");
    List_WP = list("List_WP");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(new QLabel(QStringLiteral("محتويات خلاصه ليست ماهانه(WK000000.TXT)"), this));
    layout->addWidget(List_WK);
    layout->addWidget(new QLabel(QStringLiteral("محتويات ليست حقوق ماهانه (WH000000.TXT)"), this));
    layout->addWidget(List_WH, 2);
    layout->addWidget(new QLabel(QStringLiteral("محتويات حقوق بگيران (WP000000.TXT)"), this));
    layout->addWidget(List_WP, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("مسير فايل کارمندان:"), this));
    bottom->addWidget(Edit_Path, 1);
    layout->addLayout(bottom);
    List_WK->setMaximumHeight(60);
    resize(1000, 640);
}

// The salary list's rows, from the run's in memory; the titles (the month and the count) with them.
void TForm_Fee_TaxFile::pShowList(const QList<QJsonObject> &list)
{
    QJsonArray rows;
    for (const QJsonObject &row : list)
        rows.append(row);
    QString amounts;
    for (int line = 1; line <= 34; ++line)
        amounts += QStringLiteral(", (x.r ->> 'Tax%1')::numeric AS Tax%1").arg(line);
    fOpenTaxPrint(
        *ADO_WH,
        QStringLiteral("SELECT x.n AS RowNo, x.r ->> 'NationalCode' AS NationalCode,"
                       " x.r ->> 'NamePersonel' AS NamePersonel, x.r ->> 'FamilyPersonel' AS FamilyPersonel,"
                       " x.r ->> 'CountMonth' AS CountMonth, x.r ->> 'StatusA' AS StatusA,"
                       " x.r ->> 'DateSatrt' AS DateSatrt, x.r ->> 'DateEnd' AS DateEnd%1, ?::text AS Title"
                       " FROM jsonb_array_elements(?::jsonb) WITH ORDINALITY AS x(r, n) ORDER BY x.n")
            .arg(amounts),
        {QString(fTaxMonthTitle(vYear, vMonth) + QStringLiteral(" - تعداد کارکنان: ") +
                 QString::number(list.size())),
         QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
}

void TForm_Fee_TaxFile::AclPersonelDirectExecute()
{
    const QString file =
        fSaveFileDialog(this, windowTitle(), QStringLiteral("حقوق ماهانه (WH*.TXT)"),
                        QStringLiteral("WH") + fTaxFileTail(vYear, vMonth), QStringLiteral("TXT"));
    if (!file.isEmpty()) Edit_Path->setText(file);
}

bool TForm_Fee_TaxFile::AclCreateFloppyExecute()
{
    if (Edit_Path->text().isEmpty()) AclPersonelDirectExecute();
    if (Edit_Path->text().isEmpty()) return false;
    TaxFiles files;
    try {
        files = fTaxFiles(fTaxSummary(vYear, vMonth, vCodeArm), fTaxEmployeeRows(vYear, vMonth, vCodeArm),
                          fTaxLines(vYear, vMonth), fTaxItemKinds());
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    if (!files.error.isEmpty()) {
        pMsgError(files.error);
        return false;
    }
    if (const QString error =
            fWriteTaxFiles(QFileInfo(Edit_Path->text()).absolutePath(), vYear, vMonth, files);
        !error.isEmpty()) {
        pMsgError(error);
        return false;
    }
    List_WK->clear();
    List_WK->addItems(files.wk);
    List_WH->clear();
    List_WH->addItems(files.wh);
    List_WP->clear();
    List_WP->addItems(files.wp);
    pShowList(files.list);
    if (!files.warnings.isEmpty()) pMsgError(files.warnings.join(u'\n'));
    pBalloonStatus(1);
    return true;
}
