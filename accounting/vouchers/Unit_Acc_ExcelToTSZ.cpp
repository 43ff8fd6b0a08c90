#include "vouchers/Unit_Acc_ExcelToTSZ.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_SolarDate.h"
#include "vouchers/Unit_Acc_AuxilarySystem.h"
#include "vouchers/Unit_Acc_ExcelToTSZData.h"
#include "vouchers/Unit_Acc_RelocationDocumentData.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {
// A cell as text: numbers without exponent or trailing zeros.
QString fCellText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    return value.toString().trimmed();
}

// Empty or a number; false for any other text.
bool fAmount(const QString &text)
{
    return text.isEmpty() || Money::fromText(text).has_value();
}

int fDetailLength(int kind)
{
    switch (kind) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        return Session.AccLenKind[kind];
    default:
        return Session.AccLenFormal;
    }
}

// The columns A to U of the workbook, as the sample workbook captions them.
const QStringList FormatCaptions = {QStringLiteral("کد شعبه"),
                                    QStringLiteral("شماره سند"),
                                    QStringLiteral("تاریخ سند"),
                                    QStringLiteral("ردیف"),
                                    QStringLiteral("کد معین"),
                                    QStringLiteral("کد تفصیلی"),
                                    QStringLiteral("کد نوع تفصیلی"),
                                    QStringLiteral("کد مرکز مسئولیت"),
                                    QStringLiteral("کد فعالیت"),
                                    QStringLiteral("مبلغ بدهکار"),
                                    QStringLiteral("مبلغ بستانکار"),
                                    QStringLiteral("کد ارز"),
                                    QStringLiteral("نرخ برابری ارز"),
                                    QStringLiteral("مبلغ بدهکار ارزی"),
                                    QStringLiteral("مبلغ بستانکار ارزی"),
                                    QStringLiteral("شرح"),
                                    QStringLiteral("کد گروه تفصیلی"),
                                    QStringLiteral("کد گروه مرکز مسئولیت"),
                                    QStringLiteral("کد گروه پروژه"),
                                    QStringLiteral("تاریخ پیگیری"),
                                    QStringLiteral("شماره پیگیری")};

const QStringList Captions = {QStringLiteral("ردیف اکسل"),     QStringLiteral("شماره سند"),
                              QStringLiteral("تاریخ سند"),     QStringLiteral("ردیف"),
                              QStringLiteral("کد معین"),       QStringLiteral("کد تفصیلی"),
                              QStringLiteral("کد نوع تفصیلی"), QStringLiteral("کد مرکز مسئولیت"),
                              QStringLiteral("کد فعالیت"),     QStringLiteral("مبلغ بدهکار"),
                              QStringLiteral("مبلغ بستانکار"), QStringLiteral("کد ارز"),
                              QStringLiteral("شرح"),           QStringLiteral("وضعیت")};

// A line's colour by its check (Fun_Acc_CheckMFCP), and the legend's caption of each.
const QList<QColor> StatusColours = {Qt::white,
                                     Qt::yellow,
                                     Qt::magenta,
                                     Qt::green,
                                     Qt::red,
                                     QColor(128, 0, 128),
                                     QColor(0, 255, 0),
                                     QColor(135, 206, 235),
                                     QColor(128, 128, 0),
                                     Qt::cyan,
                                     QColor(255, 128, 64),
                                     QColor(0, 128, 128)};
const QStringList LegendCaptions = {QStringLiteral("صحيح"),
                                    QStringLiteral("معين خالي"),
                                    QStringLiteral("معين اشتباه"),
                                    QStringLiteral("تفضيلي اشتباه"),
                                    QStringLiteral("مرکز مسئوليت"),
                                    QStringLiteral("فعالیت اشتباه"),
                                    QStringLiteral("خطا در تفضيلي"),
                                    QStringLiteral("خطا در مرکز مسئوليت"),
                                    QStringLiteral("خطا در فعالیت"),
                                    QStringLiteral("خطا در ارز"),
                                    QStringLiteral("خطا در گروه تفصیلی"),
                                    QStringLiteral("خطای ارتباط با گروه تفصیلی")};

} // namespace

bool ImportLine::fWrong() const
{
    return !DateStatus || !NumbersValid || Status != 0 ||
           (!Money::fromText(Debtor).value_or(Money()).isZero() &&
            !Money::fromText(Creditor).value_or(Money()).isZero());
}

QString fPadCode(const QString &code, int length)
{
    return code.isEmpty() ? code : code.rightJustified(length, QLatin1Char('0'));
}

QString fImportStatusName(int status)
{
    static const QStringList names = {{},
                                      QStringLiteral("معین خالی"),
                                      QStringLiteral("معین اشتباه"),
                                      QStringLiteral("تفضیلی اشتباه"),
                                      QStringLiteral("مرکز مسئولیت اشتباه"),
                                      QStringLiteral("فعالیت اشتباه"),
                                      QStringLiteral("خطا در تفضیلی"),
                                      QStringLiteral("خطا در مرکز مسئولیت"),
                                      QStringLiteral("خطا در فعالیت"),
                                      QStringLiteral("خطا در ارز"),
                                      QStringLiteral("خطا در گروه تفضیلی"),
                                      QStringLiteral("خطاارتباط گروه تفضیلی ")};
    return names.value(status);
}

bool fReadExcelVouchers(const QString &path, QList<ImportLine> &lines, QString &error, QString &stopMessage)
{
    lines.clear();
    stopMessage.clear();
    XlsxWorkbook book;
    QString reason;
    if (!fReadXlsx(path, book, reason) || book.sheets.isEmpty()) {
        error = QStringLiteral("خطا در خواندن فایل اکسل");
        return false;
    }
    const XlsxSheet &sheet = book.sheets.first();
    const bool arms = fAccCompanyHasBranches();
    // Cells are 0-based: row 4 of the workbook is index 3, column A index 0.
    for (int r = 3;; ++r) {
        auto cell = [&](int c) { return fCellText(sheet.value(r, c)); };
        const QString rowText = QString::number(r + 1);
        if (cell(1).isEmpty() && cell(2).isEmpty()) break;
        ImportLine l;
        l.SheetRow = r + 1;
        const QString arm = cell(0);
        if (arms && arm.isEmpty()) {
            stopMessage = QStringLiteral("در سطر ") + rowText + QStringLiteral(" کد شعبه وارد نشده است");
            break;
        }
        l.DocumentDate = cell(2);
        if (l.DocumentDate < Session.FiscalYearStart || l.DocumentDate > Session.FiscalYearEnd) {
            stopMessage = QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد.");
            break;
        }
        if (arms) {
            const QString rnArm = fAccBranchKeyOfCode(fPadCode(arm, 3));
            if (rnArm.isEmpty()) {
                stopMessage =
                    QStringLiteral("در سطر ") + rowText + QStringLiteral("کد شعبه غیر مجاز وارد شده");
                break;
            }
            if (!fAccUserEditsBranch(rnArm.toInt())) {
                stopMessage = QStringLiteral("در سطر ") + rowText +
                              QStringLiteral("کاربر به کد شعبه وارد شده دسترسی ندارد");
                break;
            }
            l.RNArm = rnArm.toInt();
        }
        l.DocumentNo = cell(1);
        l.Row = cell(3).toInt();
        l.CodeMoein = fPadCode(cell(4), Session.AccLenMoein);
        l.StateFormal = cell(6).toInt();
        l.CodeFormal = fPadCode(cell(5), fDetailLength(l.StateFormal));
        l.CodeCostCenter = fPadCode(cell(7), Session.AccLenKind[4]);
        l.CodeProject = fPadCode(cell(8), Session.AccLenKind[5]);
        l.Debtor = cell(9);
        l.Creditor = cell(10);
        l.CodeValuta = fPadCode(cell(11), Session.AccLenKind[8]);
        l.CurEqualRate = cell(12);
        l.VDebtor = cell(13);
        l.VCreditor = cell(14);
        l.Des = cell(15);
        l.RNGroupFormal = cell(16).toInt();
        l.RNGroupCostFormal = cell(17).toInt();
        l.RNGroupProjectFormal = cell(18).toInt();
        l.DateDetection = cell(19);
        l.NoDetection = cell(20);
        l.DateStatus = fValidSolarDate(l.DocumentDate) &&
                       (l.DateDetection.isEmpty() || fValidSolarDate(l.DateDetection));
        bool wholeNumber = false;
        l.DocumentNo.toInt(&wholeNumber);
        l.NumbersValid = wholeNumber && fAmount(l.Debtor) && fAmount(l.Creditor) && fAmount(l.CurEqualRate) &&
                         fAmount(l.VDebtor) && fAmount(l.VCreditor);
        lines.append(l);
    }
    if (lines.isEmpty()) {
        error = stopMessage.isEmpty() ? QStringLiteral("هیچ سطر معتبری وجود ندارد") : stopMessage;
        return false;
    }
    return true;
}

QJsonObject fImportLineObject(const ImportLine &l)
{
    QJsonObject o{{QStringLiteral("DocumentDate"), l.DocumentDate},
                  {QStringLiteral("RNArm"), l.RNArm},
                  {QStringLiteral("CodeMoein"), l.CodeMoein},
                  {QStringLiteral("CodeFormal"), l.CodeFormal},
                  {QStringLiteral("StateFormal"), l.StateFormal},
                  {QStringLiteral("CodeCostCenter"), l.CodeCostCenter},
                  {QStringLiteral("CodeProject"), l.CodeProject},
                  {QStringLiteral("CodeValuta"), l.CodeValuta},
                  {QStringLiteral("Des"), l.Des},
                  {QStringLiteral("DateDetection"), l.DateDetection},
                  {QStringLiteral("NoDetection"), l.NoDetection}};
    // Amounts travel as the texts read, so they stay exact and the server judges them.
    for (const auto &[name, text] : {std::pair{"Debtor", &l.Debtor},
                                     {"Creditor", &l.Creditor},
                                     {"CurEqualRate", &l.CurEqualRate},
                                     {"VDebtor", &l.VDebtor},
                                     {"VCreditor", &l.VCreditor}})
        if (!text->isEmpty()) o[QLatin1String(name)] = *text;
    for (const auto &[name, key] : {std::pair{"RNGroupFormal", l.RNGroupFormal},
                                    {"RNGroupCostFormal", l.RNGroupCostFormal},
                                    {"RNGroupProjectFormal", l.RNGroupProjectFormal}})
        if (key) o[QLatin1String(name)] = key;
    return o;
}

void pCheckImportLines(QList<ImportLine> &lines)
{
    QJsonArray array;
    for (const ImportLine &l : std::as_const(lines))
        array.append(fImportLineObject(l));
    for (const auto &[ordinal, status] : fAccCheckImportLines(array))
        lines[ordinal - 1].Status = status;
}

int fStageExcelVouchers(const QList<ImportLine> &lines, bool asNotes, int species, int ledger)
{
    // Vouchers by branch and number, in the order of their first lines.
    QList<QPair<int, QString>> order;
    QHash<QPair<int, QString>, QList<const ImportLine *>> vouchers;
    for (const ImportLine &l : lines) {
        const QPair<int, QString> key{l.RNArm, l.DocumentNo};
        if (!vouchers.contains(key)) order.append(key);
        vouchers[key].append(&l);
    }
    QJsonArray array;
    for (const auto &key : std::as_const(order)) {
        bool first = true;
        for (const ImportLine *l : vouchers[key]) {
            QJsonObject o = fImportLineObject(*l);
            o[QStringLiteral("Voucher")] = QString(QString::number(key.first) + u'/' + key.second);
            if (first) {
                o[QStringLiteral("DocumentNo")] = key.second;
                o[QStringLiteral("DocumentDes")] =
                    QString(QStringLiteral("سند دریافتی از فایل اکسل، شماره ") + key.second);
                first = false;
            }
            array.append(o);
        }
    }
    return fAccStageImportVouchers(array, asNotes, species, ledger);
}

TForm_Acc_ExcelToTSZ::TForm_Acc_ExcelToTSZ(QWidget *parent) : TFormBase(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("فرم دريافت اسناد حسابداري از فايل اکسل به سيستم تاروانل"));
    auto *tools = new QToolBar(this);
    QAction *choose = tools->addAction(QStringLiteral("انتخاب فایل"));
    ToolButton_Convert = tools->addAction(QStringLiteral("انتقال"));
    ToolButton_Note = tools->addAction(QStringLiteral("ثبت اسناد به صورت یاداشت"));
    connect(choose, &QAction::triggered, this, [this] { ToolButton_PrintPreviewClick(); });
    connect(ToolButton_Convert, &QAction::triggered, this, &TForm_Acc_ExcelToTSZ::ToolButton_ConvertClick);
    connect(ToolButton_Note, &QAction::triggered, this, &TForm_Acc_ExcelToTSZ::ToolButton_NoteClick);
    ToolButton_Help = tools->addAction(QStringLiteral("خروجی اکسل"));
    connect(ToolButton_Help, &QAction::triggered, this, &TForm_Acc_ExcelToTSZ::ToolButton_HelpClick);
    ToolButton_Convert->setEnabled(false);
    ToolButton_Note->setEnabled(false);

    tools->addActions({AclFirst, AclBack, AclNext, AclLast});
    for (QAction *move : {AclFirst, AclBack, AclNext, AclLast})
        move->setEnabled(true);

    auto *guide = new QLabel(
        QStringLiteral("داده ها از سطر ۴ اکسل: شعبه، شماره سند، تاریخ سند، ردیف، کد معین، کد تفصیلی، کد نوع "
                       "تفصیلی، کد مرکز مسئولیت، کد فعالیت، مبلغ بدهکار، مبلغ بستانکار، کد ارز، نرخ برابری "
                       "ارز، مبلغ بدهکار ارزی، مبلغ بستانکار ارزی، شرح، کد گروه تفصیلی، کد گروه مرکز "
                       "مسئولیت، کد گروه پروژه، تاریخ پیگیری، شماره پیگیری"),
        this);
    guide->setWordWrap(true);
    auto *links = new QHBoxLayout;
    const std::pair<QString, std::function<void()>> linkActions[] = {
        {QStringLiteral("جهت دريافت کد انواع تفصیلی اينجا کليک نماييد!"),
         [this] { MyDBGrid_Kinds->setVisible(!MyDBGrid_Kinds->isVisible()); }},
        {QStringLiteral("جهت دريافت نمونه فايل اکسل اينجا کليک نماييد!"), [this] { pSampleWorkbook(); }}};
    for (const auto &[text, click] : linkActions) {
        auto *link = new QToolButton(this);
        link->setText(text);
        link->setAutoRaise(true);
        link->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
        connect(link, &QToolButton::clicked, this, click);
        links->addWidget(link);
    }
    links->addStretch();
    ADO_Kinds = new DataSet(this);
    MyDBGrid_Kinds = fFormalKindsGrid(ADO_Kinds, this);
    Edit_Path = new QLineEdit(this);
    Edit_Path->setReadOnly(true);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("مسير فايل:"), this));
    pathRow->addWidget(Edit_Path);
    Label_Status = new QLabel(this);
    m_model = new QStandardItemModel(0, int(Captions.size()), this);
    m_model->setHorizontalHeaderLabels(Captions);
    MyDBGrid1 = new QTableView(this);
    MyDBGrid1->setModel(m_model);
    MyDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto *legend = new QHBoxLayout;
    for (int status = 0; status < LegendCaptions.size(); ++status) {
        auto *swatch = new QLabel(LegendCaptions.at(status), this);
        swatch->setObjectName(QStringLiteral("Label_Legend%1").arg(status));
        swatch->setStyleSheet(QStringLiteral("background-color: %1; color: black; padding: 2px")
                                  .arg(StatusColours.at(status).name()));
        legend->addWidget(swatch);
    }
    legend->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addLayout(legend);
    layout->addWidget(guide);
    layout->addLayout(links);
    layout->addWidget(MyDBGrid_Kinds);
    layout->addLayout(pathRow);
    layout->addWidget(MyDBGrid1, 1);
    layout->addWidget(Label_Status);
    resize(1000, 600);
}

TMyDBGrid *fFormalKindsGrid(DataSet *data, QWidget *parent)
{
    const SqlStatement kinds = fAccImportFormalKinds();
    data->setSql(kinds.sql, kinds.values);
    data->open();
    TMyDBGrid *grid = fListGrid(data,
                                {{QStringLiteral("TypeFormal"), QStringLiteral("نوع تقضیلی")},
                                 {QStringLiteral("Number"), QStringLiteral("کد")}},
                                parent);
    grid->setObjectName(QStringLiteral("MyDBGrid_Kinds"));
    grid->setMaximumHeight(160);
    grid->hide();
    return grid;
}

void TForm_Acc_ExcelToTSZ::pSampleWorkbook()
{
    // One empty row of the workbook's columns under their captions: the user saves the captions only.
    QStringList fields;
    QList<QPair<QString, QString>> captions;
    for (int i = 0; i < FormatCaptions.size(); ++i) {
        const QString field = QStringLiteral("F%1").arg(i + 1);
        fields << field;
        captions << qMakePair(field, FormatCaptions.at(i));
    }
    DataSet format;
    const SqlStatement empty = fAccEmptyTextRow(fields);
    format.setSql(empty.sql, empty.values);
    format.open();
    TForm_Main_ExportTo form(this);
    TMyDBGrid *grid = fListGrid(&format, captions, &form);
    grid->hide();
    form.AddFieldToLisBox(&format, grid, QStringLiteral("فرمت ورودی از اکسل"),
                          QStringLiteral("فرمت ورودی از اکسل"));
    fShowFormModal(form);
}

void TForm_Acc_ExcelToTSZ::ToolButton_PrintPreviewClick(const QString &given)
{
    if (given.isEmpty() && fMsgYesNo(QStringLiteral("دریافت فرمت ورودی از اکسل؟"), MsgDlgBtn::No) == mrYes)
        pSampleWorkbook();
    const QString path = given.isEmpty()
                             ? fOpenFileDialog(this, QStringLiteral("انتخاب فایل"), FileFilter::fWorkbook())
                             : given;
    if (path.isEmpty()) return;
    Edit_Path->setText(path);
    QList<ImportLine> lines;
    QString error, stop;
    if (!fReadExcelVouchers(path, lines, error, stop)) {
        pMsgError(error);
        return;
    }
    if (!stop.isEmpty()) pMsgError(stop);
    try {
        pCheckImportLines(lines);
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    m_lines = lines;
    m_sent = false;
    pShowLines();
    pMsgInfo(QStringLiteral("با موفقیت انتخاب شد"));
}

void TForm_Acc_ExcelToTSZ::pShowLines()
{
    m_model->removeRows(0, m_model->rowCount());
    int wrong = 0;
    const ImportLine *firstWrong = nullptr;
    for (const ImportLine &l : m_lines) {
        QList<QStandardItem *> row;
        for (const QString &text :
             {QString::number(l.SheetRow), l.DocumentNo, l.DocumentDate, QString::number(l.Row), l.CodeMoein,
              l.CodeFormal, QString::number(l.StateFormal), l.CodeCostCenter, l.CodeProject, l.Debtor,
              l.Creditor, l.CodeValuta, l.Des, fImportStatusName(l.Status)})
            row.append(new QStandardItem(text));
        for (QStandardItem *item : row)
            item->setBackground(StatusColours.value(l.Status, Qt::white));
        m_model->appendRow(row);
        if (l.fWrong()) {
            ++wrong;
            if (!firstWrong) firstWrong = &l;
        }
    }
    if (firstWrong) {
        QString reason;
        if (!firstWrong->DateStatus)
            reason = QStringLiteral(" تاریخ نامعتبر می باشد");
        else if (firstWrong->Status == 0)
            reason = QStringLiteral(" مبالغ بدهکار یا بستانکار نامعتبر است");
        else
            reason = QStringLiteral(" سرفصل حساب ها نامعتبر میباشد");
        Label_Status->setStyleSheet(QStringLiteral("color: red"));
        Label_Status->setText(QStringLiteral("اطلاعات نادرست؛ تعداد ردیف های نادرست:") +
                              QString::number(wrong) + reason);
    } else {
        Label_Status->setStyleSheet(QStringLiteral("color: blue"));
        Label_Status->setText(QStringLiteral("وضعیت نمایش: اطلاعات صحیح"));
    }
    ToolButton_Convert->setEnabled(!m_lines.isEmpty() && !firstWrong);
    ToolButton_Note->setEnabled(firstWrong != nullptr);
}

void TForm_Acc_ExcelToTSZ::pSend(bool asNotes, const QString &done)
{
    try {
        fStageExcelVouchers(m_lines, asNotes, vSpecies, vLedger);
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    m_sent = true;
    pMsgInfo(done);
}

void TForm_Acc_ExcelToTSZ::ToolButton_ConvertClick()
{
    if (m_lines.isEmpty()) return;
    const QString question = m_sent ? QStringLiteral("اطلاعات ارسال شده آیا مجدد ارسال شود؟")
                                    : QStringLiteral("از ارسال اطلاعات اطمینان دارید؟");
    if (fMsgYesNo(question) != mrYes) return;
    pSend(false, QStringLiteral("انجام شد"));
}

void TForm_Acc_ExcelToTSZ::pMoveTo(int row)
{
    if (m_model->rowCount() == 0) return;
    MyDBGrid1->selectRow(qBound(0, row, m_model->rowCount() - 1));
}

void TForm_Acc_ExcelToTSZ::AclFirstExecute()
{
    pMoveTo(0);
}

void TForm_Acc_ExcelToTSZ::AclBackExecute()
{
    pMoveTo(MyDBGrid1->currentIndex().row() - 1);
}

void TForm_Acc_ExcelToTSZ::AclNextExecute()
{
    pMoveTo(MyDBGrid1->currentIndex().row() + 1);
}

void TForm_Acc_ExcelToTSZ::AclLastExecute()
{
    pMoveTo(m_model->rowCount() - 1);
}

void TForm_Acc_ExcelToTSZ::ToolButton_HelpClick()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    const QString title = QStringLiteral("لیست ") + windowTitle();
    TForm_Main_ExportTo form(this);
    form.ADOExportGridPivot(m_model, title, title);
    fShowFormModal(form);
}

void TForm_Acc_ExcelToTSZ::ToolButton_NoteClick()
{
    if (m_lines.isEmpty()) return;
    // Each ledger's window words it as its users know it.
    pSend(true, vLedger == GroupLedger ? QStringLiteral("اسناد مشکل دار به صورت یاداشت ذخیره شدند")
                                       : QStringLiteral("اسناد مشکل دار به صورت یاداشت ذخیده شدند"));
}
