#include "cheques/Unit_Exr_ChequeLeaves.h"
#include "cheques/Unit_Exr_DefineChequeData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace {
const QString Voided = QStringLiteral("Invalidate");

TMyEdit *fLeafEdit(QWidget *parent, const char *name)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}
} // namespace

TForm_Exr_ChequeLeaves::TForm_Exr_ChequeLeaves(Mode mode, QWidget *parent) : TFormBase(parent), vMode(mode)
{
    const bool notes = mode == Mode::NoteVoiding;
    const bool voiding = mode == Mode::Voiding || notes;
    setObjectName(notes     ? QStringLiteral("Form_Exr_InvalidateDraft")
                  : voiding ? QStringLiteral("Form_Exr_InvalidateCheque")
                            : QStringLiteral("Form_Exr_ReportCheque"));
    setWindowTitle(notes     ? QStringLiteral("ابطال سفته")
                   : voiding ? QStringLiteral("ابطال چک")
                             : QStringLiteral("گزارشات  دسته چک"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::Edit, notes ? 375 : 256);
    // Voiding writes its ticks without a notice.
    vBalloonChanged = 0;

    // The voiding window shows the books of bank accounts the user may use; the report every book.
    ADO_DefineCheque = new DataSet(this);
    // Note books belong to no bank account; the field shows a book's face limit.
    const SqlStatement books = notes ? fExrNoteBookRows() : fExrLeafBookRows(voiding);
    ADO_DefineCheque->setSql(books.sql, books.values);
    ADO_DefineCheque->open();
    ADO_DetailCheque = new DataSet(this);

    MyEdit_NameAccount = fLeafEdit(this, "MyEdit_NameAccount");
    MyEdit_Series = fLeafEdit(this, "MyEdit_Series");
    MyEdit_Start = fLeafEdit(this, "MyEdit_Start");
    MyEdit_End = fLeafEdit(this, "MyEdit_End");
    MyEdit_Search = new TMyEdit(this);
    MyEdit_Search->setObjectName(QStringLiteral("MyEdit_Search"));
    MyEdit_Search->SetEditMode(edDigit);
    MyEdit_Search->setMaxLength(18);
    MyEdit_Search->setPlaceholderText(QStringLiteral("جستجو..."));
    ComboBox_Status = new QComboBox(this);
    ComboBox_Status->setObjectName(QStringLiteral("ComboBox_Status"));
    if (notes)
        ComboBox_Status->addItems({QStringLiteral("تمامي سفته ها"), QStringLiteral("سفته ها صادره"),
                                   QStringLiteral("سفته ها مانده"), QStringLiteral("سفته ها ابطالي")});
    else
        ComboBox_Status->addItems({QStringLiteral("تمامي چکها"), QStringLiteral("چکهاي صادره"),
                                   QStringLiteral("چکهاي مانده"), QStringLiteral("چکهاي صادره روز"),
                                   QStringLiteral("چکهاي صادره مدت داره"),
                                   QStringLiteral("چکهاي صادره تضميني"), QStringLiteral("چکهاي ابطالي")});
    RadioButton_NoPaid = new QRadioButton(QStringLiteral("چکهاي مانده"), this);
    RadioButton_Invalidate = new QRadioButton(QStringLiteral("چکهاي ابطالي"), this);
    RadioButton_NoPaid->setChecked(true);

    MyDBGrid_DetailCheque = new TMyDBGrid(this);
    MyDBGrid_DetailCheque->setObjectName(QStringLiteral("MyDBGrid_DetailCheque"));
    MyDBGrid_DetailCheque->SetReadOnly(true);
    QList<std::pair<QString, QString>> leafColumns{
        {QStringLiteral("Serial"), notes ? QStringLiteral("سريال سفته") : QStringLiteral("سريال چک")}};
    if (voiding)
        leafColumns << std::pair{QStringLiteral("Paid"), QStringLiteral("صادر شده")}
                    << std::pair{Voided, QStringLiteral("باطل شده")};
    else
        leafColumns << std::pair{QStringLiteral("Series"), QStringLiteral("سري")}
                    << std::pair{QStringLiteral("Status"), QStringLiteral("وضعيت")};
    for (const auto &[field, title] : leafColumns) {
        TColumn *column = MyDBGrid_DetailCheque->Columns().Add();
        column->SetFieldName(field);
        column->Title().SetCaption(title);
        if (field == QLatin1String("Paid") || field == Voided) column->SetUseCheckBox(true);
    }
    MyDBGrid_DetailCheque->SetDataSource(ADO_DetailCheque);
    connect(MyDBGrid_DetailCheque, &QAbstractItemView::doubleClicked, this, [this] { pToggle(); });

    MyDBGrid_ListCheque = fListGrid(
        ADO_DefineCheque,
        notes ? QList<QPair<QString, QString>>{{QStringLiteral("Amount"), QStringLiteral("مبلغ")},
                                               {QStringLiteral("Series"), QStringLiteral("سري دسته چک")},
                                               {QStringLiteral("StartSerial"),
                                                QStringLiteral("شماره سريال شروع")},
                                               {QStringLiteral("EndSerial"),
                                                QStringLiteral("شماره سريال پايان")}}
              : QList<QPair<QString, QString>>{{QStringLiteral("CodeAccount1"), QStringLiteral("کد حساب")},
                                               {QStringLiteral("NameAccount"), QStringLiteral("حساب بانکي")},
                                               {QStringLiteral("Series"), QStringLiteral("سري دسته چک")},
                                               {QStringLiteral("StartSerial"),
                                                QStringLiteral("شماره سريال شروع")}},
        this);
    MyDBGrid_ListCheque->setObjectName(QStringLiteral("MyDBGrid_ListCheque"));
    connect(MyDBGrid_ListCheque, &QAbstractItemView::clicked, this, [this] {
        MyEdit_Search->clear();
        pLeaves();
    });

    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    connect(AclPrinting, &QAction::triggered, this, [this] { pPrint(1); });
    auto *toolBar = new QToolBar(this);
    if (voiding) toolBar->addActions({AclEdit, AclOk, AclUndo});
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast, AclPrinting, AclPrintPreview, AclPrintSetup,
                         AclExportTo, AclExit});

    auto *book = new QGroupBox(this);
    auto *bookLayout = new QFormLayout(book);
    bookLayout->addRow(notes ? QStringLiteral("مبلغ سفته:") : QStringLiteral("حساب بانکي:"),
                       MyEdit_NameAccount);
    bookLayout->addRow(QStringLiteral("سري:"), MyEdit_Series);
    bookLayout->addRow(QStringLiteral("سريال شروع:"), MyEdit_Start);
    bookLayout->addRow(QStringLiteral("سريال خاتمه:"), MyEdit_End);
    if (notes) {
        bookLayout->addRow(QStringLiteral("وضعيت سفته:"), ComboBox_Status);
        RadioButton_NoPaid->hide();
        RadioButton_Invalidate->hide();
    } else if (voiding) {
        auto *radios = new QHBoxLayout;
        radios->addWidget(RadioButton_NoPaid);
        radios->addWidget(RadioButton_Invalidate);
        bookLayout->addRow(radios);
        ComboBox_Status->hide();
    } else {
        bookLayout->addRow(QStringLiteral("وضعيت چک:"), ComboBox_Status);
        RadioButton_NoPaid->hide();
        RadioButton_Invalidate->hide();
    }
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(
        notes ? QStringLiteral("جستجوي سريال سفته :") : QStringLiteral("جستجوي سريال چک :"), this));
    if (notes) MyEdit_Search->setMaxLength(10);
    search->addWidget(MyEdit_Search, 1);
    auto *leaves = new QVBoxLayout;
    leaves->addWidget(new QLabel(QStringLiteral("لیست سریال ها"), this));
    leaves->addWidget(MyDBGrid_DetailCheque, 1);
    leaves->addLayout(search);
    if (!voiding) {
        auto *first = new QToolButton(this);
        first->setObjectName(QStringLiteral("BitBtn1"));
        first->setText(QStringLiteral("جستجو"));
        auto *next = new QToolButton(this);
        next->setObjectName(QStringLiteral("BitBtn2"));
        next->setText(QStringLiteral("یافتن"));
        search->addWidget(first);
        search->addWidget(next);
        connect(first, &QToolButton::clicked, this, [this] { pSearch(true); });
        connect(next, &QToolButton::clicked, this, [this] { pSearch(false); });
        connect(MyEdit_Search, &QLineEdit::returnPressed, this, [this] { pSearch(true); });
    } else {
        // The voiding window filters the loaded leaves as the serial is typed.
        connect(MyEdit_Search, &QLineEdit::textChanged, this, [this](const QString &text) { pFilter(text); });
    }
    auto *top = new QHBoxLayout;
    top->addWidget(book, 1);
    top->addLayout(leaves, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top, 3);
    layout->addWidget(MyDBGrid_ListCheque, 2);

    for (QRadioButton *radio : {RadioButton_NoPaid, RadioButton_Invalidate})
        connect(radio, &QRadioButton::clicked, this, [this] {
            if (fEditing()) AclUndoExecute();
            pLeaves();
        });
    connect(ComboBox_Status, &QComboBox::currentIndexChanged, this, [this] {
        if (fEditing()) AclUndoExecute();
        MyEdit_Search->clear();
        pLeaves();
    });
    if (!voiding) pBrowseOnly();
    addBrowseControls({MyDBGrid_ListCheque});
    setDataSet(ADO_DefineCheque);
    resize(943, 540);
}

TForm_Exr_ChequeLeaves::~TForm_Exr_ChequeLeaves()
{
    setDataSet(nullptr);
}

int TForm_Exr_ChequeLeaves::fStatus() const
{
    if (vMode == Mode::Voiding) return RadioButton_Invalidate->isChecked() ? 6 : 7;
    if (vMode == Mode::NoteVoiding)
        return ComboBox_Status->currentIndex() == 3 ? 6 : std::max(0, ComboBox_Status->currentIndex());
    return std::max(0, ComboBox_Status->currentIndex());
}

void TForm_Exr_ChequeLeaves::AclFetchExecute()
{
    const DataSet &b = *ADO_DefineCheque;
    vRecNo = b.value(QStringLiteral("RecNo")).toInt();
    // A note book's face limit, grouped as amounts are.
    MyEdit_NameAccount->setText(
        vMode == Mode::NoteVoiding
            ? fFormatThousands(Money::fromText(b.asString(QStringLiteral("Amount"))).value_or(Money()))
            : b.asString(QStringLiteral("NameAccount")));
    MyEdit_Series->setText(b.asString(QStringLiteral("Series")));
    MyEdit_Start->setText(b.asString(QStringLiteral("StartSerial")));
    MyEdit_End->setText(b.asString(QStringLiteral("EndSerial")));
    if (vMode != Mode::Report) MyEdit_Search->clear();
    pLeaves();
}

void TForm_Exr_ChequeLeaves::AclClearExecute()
{
    vRecNo = 0;
    for (TMyEdit *edit : {MyEdit_NameAccount, MyEdit_Series, MyEdit_Start, MyEdit_End})
        edit->clear();
    pLeaves();
}

void TForm_Exr_ChequeLeaves::pLeaves()
{
    ADO_DetailCheque->close();
    const SqlStatement leaves = fExrBookLeaves(vMode == Mode::NoteVoiding, vRecNo, fStatus());
    ADO_DetailCheque->setSql(leaves.sql, leaves.values);
    try {
        ADO_DetailCheque->open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    vRead.clear();
    for (int row = 0; row < ADO_DetailCheque->recordCount(); ++row)
        vRead.insert(ADO_DetailCheque->valueAt(row, QStringLiteral("Serial")).toLongLong(),
                     ADO_DetailCheque->valueAt(row, Voided).toInt());
    if (vMode != Mode::Report) pFilter(MyEdit_Search->text());
}

void TForm_Exr_ChequeLeaves::pFilter(const QString &serial)
{
    const QString text = serial.trimmed();
    if (text.isEmpty()) return ADO_DetailCheque->clearFilter();
    const int field = ADO_DetailCheque->fieldIndex(QStringLiteral("Serial"));
    ADO_DetailCheque->setFilter(
        [text, field](const QVariantList &row) { return row.value(field).toString() == text; });
}

void TForm_Exr_ChequeLeaves::pToggle()
{
    if (vMode == Mode::Report || !fEditing() || ADO_DetailCheque->isEmpty()) return;
    // A note that is out keeps its mark (the server holds the same).
    if (vMode == Mode::NoteVoiding && ADO_DetailCheque->value(QStringLiteral("Locked")).toBool()) return;
    ADO_DetailCheque->edit();
    ADO_DetailCheque->setValue(Voided, ADO_DetailCheque->value(Voided).toInt() == 1 ? 0 : 1);
    ADO_DetailCheque->post();
}

void TForm_Exr_ChequeLeaves::AclUndoExecute()
{
    TFormBase::AclUndoExecute();
    pLeaves();
}

void TForm_Exr_ChequeLeaves::pSave()
{
    QVariantList voided, restored;
    ADO_DetailCheque->clearFilter();
    for (int row = 0; row < ADO_DetailCheque->recordCount(); ++row) {
        const qint64 serial = ADO_DetailCheque->valueAt(row, QStringLiteral("Serial")).toLongLong();
        const int mark = ADO_DetailCheque->valueAt(row, Voided).toInt();
        if (mark != vRead.value(serial)) (mark == 1 ? voided : restored) << serial;
    }
    const auto write = [this](const QVariantList &serials, bool invalidate) {
        if (serials.isEmpty()) return;
        QStringList list;
        for (const QVariant &serial : serials)
            list << serial.toString();
        pExrInvalidateLeaves(vRecNo, list, invalidate, vMode == Mode::NoteVoiding ? 233 : 203);
    };
    write(voided, true);
    write(restored, false);
}

QVariantList TForm_Exr_ChequeLeaves::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Exr_ChequeLeaves::pSearch(bool fromFirst)
{
    const QString serial = MyEdit_Search->text().trimmed();
    if (serial.isEmpty() || ADO_DefineCheque->isEmpty()) return;
    if (fromFirst) ADO_DefineCheque->first();
    while (true) {
        pFilter(serial);
        if (!ADO_DetailCheque->isEmpty()) return;
        pFilter(QString());
        if (ADO_DefineCheque->recNo() >= ADO_DefineCheque->recordCount()) return;
        ADO_DefineCheque->next();
    }
}

void TForm_Exr_ChequeLeaves::pPrint(int mode)
{
    if (vMode != Mode::Report)
        return pReportQuery(mode,
                            vMode == Mode::NoteVoiding ? QStringLiteral("Rep_Exr_InvalidateDraft")
                                                       : QStringLiteral("Rep_Exr_InvalidateCheque"),
                            windowTitle(), *ADO_DetailCheque);
    // The books of the current book's account and series, and the leaves shown.
    DataSet books;
    const SqlStatement series = fExrSeriesBooks(ADO_DefineCheque->value(QStringLiteral("RNAccountBank")),
                                                ADO_DefineCheque->asString(QStringLiteral("Series")));
    books.setSql(series.sql, series.values);
    books.open();
    const QString form = QStringLiteral("Rep_Exr_ReportCheque");
    if (mode == 1)
        pReportPrintQueries(form, *ADO_DetailCheque, books);
    else if (mode == 2)
        pReportPreviewQueries(form, *ADO_DetailCheque, books);
    else
        pReportDesignQueries(form, windowTitle(), *ADO_DetailCheque, books);
}

void TForm_Exr_ChequeLeaves::AclExportToExecute()
{
    if (ADO_DetailCheque->isEmpty()) return;
    const QString title = vMode == Mode::NoteVoiding
                              ? windowTitle()
                              : QStringLiteral("چکهای ابطالی ") + MyEdit_NameAccount->text();
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(ADO_DetailCheque, MyDBGrid_DetailCheque, title,
                          vMode == Mode::NoteVoiding ? windowTitle() : QStringLiteral("ابطال چک"));
    fShowFormModal(form);
}
