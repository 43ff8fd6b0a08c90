#include "insurance/Unit_Fee_TaminInsFile.h"
#include "insurance/Unit_Fee_TaminInsFileData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "insurance/Unit_Fee_TaminFiles.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TForm_Fee_TaminInsFile::TForm_Fee_TaminInsFile(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_TaminInsFile"));
    setWindowTitle(QStringLiteral("ايجاد فايل تامين اجتماعي"));
    setLayoutDirection(Qt::RightToLeft);
    CheckBox_NationalCode = new QCheckBox(QStringLiteral("کد ملي ذخيره شود"), this);
    CheckBox_NationalCode->setObjectName(QStringLiteral("CheckBox_NationalCode"));
    CheckBox_NationalCode->setChecked(true);
    Edit_PersonelPath = new QLineEdit(this);
    Edit_PersonelPath->setObjectName(QStringLiteral("Edit_PersonelPath"));
    Edit_PersonelPath->setReadOnly(true);
    Edit_PersonelPath->setLayoutDirection(Qt::LeftToRight);
    Edit_WorkPlacePath = new QLineEdit(this);
    Edit_WorkPlacePath->setObjectName(QStringLiteral("Edit_WorkPlacePath"));
    Edit_WorkPlacePath->setReadOnly(true);
    Edit_WorkPlacePath->setLayoutDirection(Qt::LeftToRight);
    AclPersonelDirect = new QAction(QStringLiteral("..."), this);
    AclPersonelDirect->setObjectName(QStringLiteral("AclPersonelDirect"));
    AclPersonelDirect->setToolTip(QStringLiteral("مسير فايل کارمندان"));
    AclWorkPlaceDirect = new QAction(QStringLiteral("..."), this);
    AclWorkPlaceDirect->setObjectName(QStringLiteral("AclWorkPlaceDirect"));
    AclWorkPlaceDirect->setToolTip(QStringLiteral("مسير فايل شرکت"));
    AclCreateFloppy = new QAction(QStringLiteral("ايجاد فايل"), this);
    AclCreateFloppy->setObjectName(QStringLiteral("AclCreateFloppy"));
    AclCreateFloppy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    AclExit = new QAction(QStringLiteral("خروج"), this);
    AclExit->setObjectName(QStringLiteral("AclExit"));
    AclExit->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(AclPersonelDirect, &QAction::triggered, this, [this] { pChoose(true); });
    connect(AclWorkPlaceDirect, &QAction::triggered, this, [this] { pChoose(false); });
    connect(AclCreateFloppy, &QAction::triggered, this, [this] { AclCreateFloppyExecute(); });
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);

    ADO_Rows = new DataSet(this);
    // The written files as they read back, each field under its caption.
    const auto fileGrid = [this](const char *name, bool persons) {
        auto *grid = new QTableWidget(this);
        grid->setObjectName(QLatin1String(name));
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        const QStringList captions = TaminFiles::fReadFile(QString(), persons).captions;
        grid->setColumnCount(captions.size());
        grid->setHorizontalHeaderLabels(captions);
        return grid;
    };
    Grid_Persons = fileGrid("Grid_Persons", true);
    Grid_Workshop = fileGrid("Grid_Workshop", false);
    Label_Status = new QLabel(this);
    Label_Status->setObjectName(QStringLiteral("Label_Status"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 0);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    const auto pathRow = [this](QLineEdit *edit, QAction *action) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        row->addWidget(button);
        return row;
    };
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclCreateFloppy, AclExit});
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *fields = new QFormLayout;
    fields->addRow(CheckBox_NationalCode);
    fields->addRow(QStringLiteral("فايل بيمه شدگان :"), pathRow(Edit_PersonelPath, AclPersonelDirect));
    fields->addRow(QStringLiteral("فايل کارگاه :"), pathRow(Edit_WorkPlacePath, AclWorkPlaceDirect));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    const auto panel = [this](const QString &caption, QTableWidget *grid) {
        auto *box = new QGroupBox(caption, this);
        (new QVBoxLayout(box))->addWidget(grid);
        return box;
    };
    layout->addWidget(panel(QStringLiteral("محتواي فايل بيمه شدگان (DSKWOR00.dbf)"), Grid_Persons), 3);
    layout->addWidget(panel(QStringLiteral("محتواي فايل مشخصات کارگاه (DSKKAR00.dbf)"), Grid_Workshop), 1);
    layout->addWidget(Label_Status);
    layout->addWidget(ProgressBar);
    resize(820, 460);
}

void TForm_Fee_TaminInsFile::pSetList(int reportNumber, const QString &listNo, const QString &description,
                                      const QString &promiseBox)
{
    vReportNumber = reportNumber;
    vListNo = listNo.isEmpty() ? QStringLiteral("01") : listNo;
    vDescription = description;
    vPromiseBox = promiseBox.isEmpty() ? QStringLiteral("000") : promiseBox;
    // A person's job code is the list's, else that of the person's latest decree.
    pSetInsuranceListRows(*ADO_Rows, reportNumber);
    try {
        pReOpenDataSet(*ADO_Rows, QString());
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    Label_Status->setText(QStringLiteral("تعداد نفرات ليست: %1").arg(ADO_Rows->recordCount()));
}

void TForm_Fee_TaminInsFile::pShowFile(QTableWidget *grid, const QString &path, bool persons)
{
    const TaminFiles::FileContents contents = TaminFiles::fReadFile(path, persons);
    grid->setRowCount(0);
    grid->setRowCount(contents.rows.size());
    for (int r = 0; r < contents.rows.size(); ++r)
        for (int c = 0; c < contents.rows[r].size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(contents.rows[r][c]));
}

void TForm_Fee_TaminInsFile::pChoose(bool persons)
{
    const QString name = persons ? QStringLiteral("DSKWOR01.dbf") : QStringLiteral("DSKKAR01.dbf");
    const QString other = persons ? QStringLiteral("DSKKAR01.dbf") : QStringLiteral("DSKWOR01.dbf");
    const QString path = fSaveFileDialog(this, windowTitle(),
                                         persons ? QStringLiteral("فایل بیمه تامین اجتماعی (DSKWOR*.dbf)")
                                                 : QStringLiteral("فایل بیمه تامین اجتماعی (DSKKAR*.dbf)"),
                                         name, QStringLiteral("dbf"));
    if (path.isEmpty()) return;
    QLineEdit *mine = persons ? Edit_PersonelPath : Edit_WorkPlacePath;
    QLineEdit *theirs = persons ? Edit_WorkPlacePath : Edit_PersonelPath;
    mine->setText(path);
    // Another path: what the grids showed is no longer the files'.
    Grid_Persons->setRowCount(0);
    Grid_Workshop->setRowCount(0);
    if (theirs->text().isEmpty()) theirs->setText(QFileInfo(path).absoluteDir().filePath(other));
}

bool TForm_Fee_TaminInsFile::AclCreateFloppyExecute()
{
    if (Edit_PersonelPath->text().isEmpty()) {
        pMsgError(QStringLiteral("مسیر مشخص شده برای فایل ماهانه بیمه شدگان نامعتبر می باشد ."));
        return false;
    }
    if (Edit_WorkPlacePath->text().isEmpty()) {
        pMsgError(QStringLiteral("مسیر مشخص شده برای فایل ماهانه کارگاه نامعتبر می باشد ."));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    try {
        pReOpenDataSet(*ADO_Rows, QString());
        TaminFiles::Listing listing;
        const std::optional<InsuranceListHead> head = fInsuranceListHead(vReportNumber);
        if (!head) throw SqlError(QStringLiteral("هیچ اطلاعاتی برای گزارش گیری وجود ندارد"));
        listing.Year = head->year;
        listing.Month = head->month;
        listing.WorkshopId = head->promise.isEmpty() ? head->workPlace : head->promise;
        listing.CompanyName = head->companyName;
        listing.CompanyAddress = head->companyAddress;
        listing.ListNo = vListNo;
        listing.Description = vDescription;
        listing.PromiseBox = vPromiseBox;
        listing.NationalCode = CheckBox_NationalCode->isChecked();
        QList<QVariantMap> rows;
        ProgressBar->setRange(0, ADO_Rows->recordCount());
        for (int i = 0; i < ADO_Rows->recordCount(); ++i) {
            ProgressBar->setValue(i + 1);
            QVariantMap row;
            for (const QString &field : TaminFiles::fRowColumns())
                row.insert(field, ADO_Rows->valueAt(i, field));
            row.insert(QStringLiteral("JobCode"), ADO_Rows->valueAt(i, QStringLiteral("FileJobCode")));
            rows << row;
        }
        error = TaminFiles::fWriteFiles(listing, rows, Edit_PersonelPath->text(), Edit_WorkPlacePath->text());
        if (error.isEmpty()) pFileInsuranceList(vReportNumber);
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        ProgressBar->reset();
        pMsgServerRefusal(e);
        return false;
    }
    QApplication::restoreOverrideCursor();
    ProgressBar->reset();
    if (!error.isEmpty()) {
        pMsgError(QStringLiteral("در روند ساخت فایل بیمه تامین اجتماعی خطا بوجود آمده .") +
                  QStringLiteral("\n\n") + QStringLiteral("    دوباره سعی کنید ."));
        return false;
    }
    Edit_PersonelPath->setToolTip(QString::number(ADO_Rows->recordCount()));
    pShowFile(Grid_Persons, Edit_PersonelPath->text(), true);
    pShowFile(Grid_Workshop, Edit_WorkPlacePath->text(), false);
    pMsgInfo(QStringLiteral("عملیات ایجاد فایل بیمه تامین اجتماعی با موفقیت انجام شد ."));
    return true;
}
