#include "items/Unit_Fee_DefineBehoofFormul.h"

#include "controls/MyEdit.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "formula/Formula.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {
// The copy buffer every formula window shares while the program runs.
struct CopyBuffer
{
    QStringList tokens;
    QStringList descriptions;
};
CopyBuffer &fBuffer()
{
    static CopyBuffer buffer;
    return buffer;
}

bool fIsDigits(const QString &text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QStringList fLines(const QString &stored)
{
    return formula::tokenLines(stored);
}

QString fStored(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList fItems(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// The system operands of the item settings, with their labels.
const QList<std::pair<const char *, const char *>> SystemOperands{
    {"@Cld", "روزهاي تقويم كاري"},
    {"@OID", "درصد بيمه سهم كارمند(بازنشستگی)"},
    {"@OIB", "درصد بيمه سهم كارمند(بیکاری)"},
    {"@OIF", "درصد بيمه سهم كارمند(غرامت)"},
    {"@OIT", "درصد بيمه سهم كارمند(درمان)"},
    {"@MPD", "حداقل دستمزد روزانه"},
    {"@MID", "حداقل روزانه بیمه"},
    {"@CQL", "سقف تعداد فرزند محاسبه بیمه"},
    {"@WYR", "تعداد سال سابقه"},
    {"@BID", "درصد بيمه سهم کارفرما (بازنشستگي)"},
    {"@BIF", "درصد بيمه سهم کار فرما (غرامت)"},
    {"@BIT", "درصد بيمه سهم کار فرما (درمان)"},
    {"@BIB", "درصد بيمه سهم کار فرما (بيكاري)"}};
} // namespace

TForm_Fee_DefineBehoofFormul::TForm_Fee_DefineBehoofFormul(const FormulaTarget &target, QWidget *parent)
    : QDialog(parent), Target(target)
{
    setObjectName(QStringLiteral("TForm_Fee_DefineBehoofFormul"));
    setWindowTitle(target.ceiling ? QStringLiteral("تعریف سقف") : QStringLiteral("فرمول محاسباتي"));
    ListBox_Formul = new QListWidget(this);
    ListBox_Formul->setObjectName(QStringLiteral("ListBox_Formul"));
    ListBox_DESFormul = new QListWidget(this);
    ListBox_DESFormul->setObjectName(QStringLiteral("ListBox_DESFormul"));
    ListBox_Formul->hide();
    ListBox_DESFormul->hide();
    Memo_ViewFormul = new QPlainTextEdit(this);
    Memo_ViewFormul->setObjectName(QStringLiteral("Memo_ViewFormul"));
    Memo_ViewDESFormul = new QPlainTextEdit(this);
    Memo_ViewDESFormul->setObjectName(QStringLiteral("Memo_ViewDESFormul"));
    for (QPlainTextEdit *memo : {Memo_ViewFormul, Memo_ViewDESFormul}) {
        memo->setReadOnly(true);
        memo->setMaximumHeight(60);
    }
    Memo_ViewFormul->setLayoutDirection(Qt::LeftToRight);

    MyDBGrid_ListParams = new QTableWidget(0, 3, this);
    MyDBGrid_ListParams->setObjectName(QStringLiteral("MyDBGrid_ListParams"));
    MyDBGrid_ListParams->setHorizontalHeaderLabels(
        {QStringLiteral("شرح پارامتر"), QStringLiteral("گروه عامل"), QStringLiteral("عنوان پارامتر")});
    MyDBGrid_ListParams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_ListParams->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_ListParams->horizontalHeader()->setStretchLastSection(true);
    connect(MyDBGrid_ListParams, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { pTakeOperand(row); });

    MyDBGrid_ListFormuls = new QTableWidget(0, 2, this);
    MyDBGrid_ListFormuls->setObjectName(QStringLiteral("MyDBGrid_ListFormuls"));
    MyDBGrid_ListFormuls->setHorizontalHeaderLabels(
        {QStringLiteral("اعمال از تاريخ"), QStringLiteral("فرمول عامل")});
    MyDBGrid_ListFormuls->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_ListFormuls->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_ListFormuls->horizontalHeader()->setStretchLastSection(true);
    MyDBGrid_ListFormuls->setMaximumHeight(130);
    connect(MyDBGrid_ListFormuls, &QTableWidget::cellClicked, this, [this] { pLoad(); });
    MyEdit_FormulDate = new TMyEdit(this);
    MyEdit_FormulDate->setObjectName(QStringLiteral("MyEdit_FormulDate"));
    MyEdit_FormulDate->SetEditMode(edShamsiDate);
    MyEdit_FormulDate->SetDateMode(dmYear4Digit);
    Label_FormulDate = new QLabel(QStringLiteral("اعمال فرمول از تاريخ "), this);
    const bool dated = Target.kind == FormulaTarget::ItemSettings && !Target.ceiling;
    MyDBGrid_ListFormuls->setVisible(dated);

    auto *keys = new QGridLayout;
    const auto button = [&](const QString &text, const QString &param, const QString &des, int row,
                            int column) {
        // The object name keeps the key's Latin name; the captions are Persian.
        static const QHash<QString, QString> captions{{QStringLiteral("DIV"), QStringLiteral("تقسیم صحیح")},
                                                      {QStringLiteral("Max"), QStringLiteral("بیشینه")},
                                                      {QStringLiteral("Min"), QStringLiteral("کمینه")}};
        auto *b = new QPushButton(captions.value(text, text), this);
        b->setObjectName(QStringLiteral("BitBtn_") + text);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, param, des] { AppendText(param, des); });
        keys->addWidget(b, row, column);
        return b;
    };
    for (int d = 0; d < 10; ++d)
        button(QString::number(d), QString::number(d), QString::number(d), d / 5, d % 5);
    button(QStringLiteral("."), QStringLiteral("."), QStringLiteral("."), 2, 0)
        ->setToolTip(QStringLiteral("مميز"));
    button(QStringLiteral("+"), QStringLiteral(" + "), QStringLiteral(" + "), 2, 1);
    button(QStringLiteral("-"), QStringLiteral(" - "), QStringLiteral(" - "), 2, 2);
    button(QStringLiteral("*"), QStringLiteral(" * "), QStringLiteral(" * "), 2, 3);
    button(QStringLiteral("/"), QStringLiteral(" / "), QStringLiteral(" / "), 2, 4);
    button(QStringLiteral("DIV"), QStringLiteral(" DIV "), QStringLiteral(" (تقسیم صحیح بر) "), 3, 0);
    // A lone bracket on a right-to-left button is drawn mirrored: these keys read left to right.
    button(QStringLiteral("("), QStringLiteral("("), QStringLiteral("("), 3, 1)
        ->setLayoutDirection(Qt::LeftToRight);
    button(QStringLiteral(")"), QStringLiteral(")"), QStringLiteral(")"), 3, 2)
        ->setLayoutDirection(Qt::LeftToRight);
    button(QStringLiteral("Max"), QStringLiteral("MAX("), QStringLiteral("بیشینه ("), 3, 3);
    button(QStringLiteral("Min"), QStringLiteral("MIN("), QStringLiteral("کمینه ("), 3, 4);

    const auto command = [this](const QString &name, const QString &text, auto &&execute) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, execute);
        return b;
    };
    auto *commands = new QHBoxLayout;
    commands->addWidget(
        command(QStringLiteral("BitBtn_ClearParam"), QStringLiteral("حذف آيتم"), [this] { pClearParam(); }));
    commands->addWidget(command(QStringLiteral("BitBtn_ClearFormul"), QStringLiteral("حذف فرمول"),
                                [this] { pClearFormul(); }));
    auto *test = command(QStringLiteral("AclTestFormul"), QStringLiteral("تست فرمول"),
                         [this] { AclTestFormulExecute(); });
    test->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    commands->addWidget(test);
    auto *copy = command(QStringLiteral("AclCopyFormul"), QStringLiteral("کپي از فرمول"),
                         [this] { AclCopyFormulExecute(); });
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    commands->addWidget(copy);
    auto *paste = command(QStringLiteral("AclPasteFormul"), QStringLiteral("افزودن فرمول"),
                          [this] { AclPasteFormulExecute(); });
    paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    paste->setToolTip(QStringLiteral("الحاق فرمول"));
    commands->addWidget(paste);
    auto *ceiling =
        command(QStringLiteral("AclCeilDefine"), QStringLiteral("تعريف سقف براي مقدار خروجي فرمول"),
                [this] { AclCeilDefineExecute(); });
    ceiling->setToolTip(QStringLiteral("سقف فرمول"));
    ceiling->setVisible(Target.kind == FormulaTarget::ItemSettings && !Target.ceiling);
    commands->addWidget(ceiling);
    auto *add = command(QStringLiteral("AclAdd"), QStringLiteral("اضافه"), [this] { AclAddExecute(); });
    add->setVisible(dated);
    commands->addWidget(add);
    commands->addStretch();
    // The button stores and closes, and says so; the right it asks is the one named "ويرايش".
    auto *ok = command(QStringLiteral("AclOk"), QStringLiteral("ذخيره و خروج"), [this] {
        if (AclOkExecute()) accept();
    });
    ok->setShortcut(Qt::Key_F2);
    ok->setToolTip(QStringLiteral("ذخيره عبارت محاسباتي و بستن پنجره (F2)"));
    commands->addWidget(ok);
    commands->addWidget(command(QStringLiteral("AclExit"), QStringLiteral("خروج"), [this] { reject(); }));

    auto *date = new QHBoxLayout;
    date->addWidget(Label_FormulDate);
    date->addWidget(MyEdit_FormulDate);
    date->addStretch();
    Label_FormulDate->setVisible(dated);
    MyEdit_FormulDate->setVisible(dated);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("عبارت محاسباتي:"), this));
    left->addWidget(Memo_ViewFormul);
    left->addWidget(new QLabel(QStringLiteral("شـــرح عـبـارت:"), this));
    left->addWidget(Memo_ViewDESFormul);
    left->addLayout(keys);
    left->addLayout(date);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(MyDBGrid_ListParams, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MyDBGrid_ListFormuls);
    layout->addLayout(body, 1);
    layout->addLayout(commands);
    resize(1000, 600);

    pReadOperands();
    // The dated rows, latest first; the first is edited.
    if (Target.kind == FormulaTarget::ItemSettings) {
        try {
            for (const FeeFormulaDate &dated : fFeeFormulaDates(Target)) {
                const int row = MyDBGrid_ListFormuls->rowCount();
                MyDBGrid_ListFormuls->insertRow(row);
                MyDBGrid_ListFormuls->setItem(row, 0, new QTableWidgetItem(dated.fromDate));
                MyDBGrid_ListFormuls->setItem(
                    row, 1, new QTableWidgetItem(fLines(dated.description).join(QString())));
            }
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
        if (MyDBGrid_ListFormuls->rowCount()) MyDBGrid_ListFormuls->setCurrentCell(0, 0);
    }
    pLoad();
}

void TForm_Fee_DefineBehoofFormul::pReadOperands()
{
    MyDBGrid_ListParams->setRowCount(0);
    const auto addRow = [this](const QString &des, const QString &group, const QString &param) {
        const int row = MyDBGrid_ListParams->rowCount();
        MyDBGrid_ListParams->insertRow(row);
        MyDBGrid_ListParams->setItem(row, 0, new QTableWidgetItem(des));
        MyDBGrid_ListParams->setItem(row, 1, new QTableWidgetItem(group));
        auto *shown = new QTableWidgetItem(param.mid(1) + u'@');
        shown->setData(Qt::UserRole, param);
        MyDBGrid_ListParams->setItem(row, 2, shown);
    };
    try {
        for (const FeeFormulaOperand &operand : fFeeFormulaItemOperands(Target))
            addRow(operand.description, operand.group, operand.param);
        const bool ofForm = Target.kind == FormulaTarget::FormItem;
        const bool anyItem = Target.kind == FormulaTarget::InsuranceItem;
        // The insurance file's expressions are read by the server over payslip items alone.
        if (!ofForm && !anyItem) {
            for (const auto &[param, label] : SystemOperands)
                addRow(QString::fromUtf8(label), QString::fromUtf8(label), QString::fromLatin1(param));
            // The shares and balance of each active savings fund, which a fund-share item names.
            for (const auto &[n, name] : fFeeActiveFunds()) {
                const QList<std::pair<QString, QString>> operands{
                    {QStringLiteral("@D"), name + QStringLiteral(" سهم کارفرما/مزایا")},
                    {QStringLiteral("@DM"), name + QStringLiteral(" سهم کارفرما/کسورات")},
                    {QStringLiteral("@DE"), name + QStringLiteral(" سهم کارمند/کسورات")},
                    {QStringLiteral("@DD"), QStringLiteral("ذخیره ") + name}};
                for (const auto &[param, title] : operands)
                    addRow(title, title, param + n.toString());
            }
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Fee_DefineBehoofFormul::pLoad()
{
    pClearFormul();
    vInsert = false;
    vFromDate.clear();
    vVersion = QVariant();
    QString list, des;
    try {
        const int row = Target.ceiling ? 0 : MyDBGrid_ListFormuls->currentRow();
        const FeeStoredFormula stored = fFeeStoredFormula(Target, row);
        vVersion = stored.version;
        list = stored.tokens;
        des = stored.descriptions;
        if (Target.kind == FormulaTarget::InsuranceItem) {
            // The server keeps the tokens trimmed; the window's operators stand between blanks.
            QStringList tokens = fLines(list);
            for (QString &token : tokens)
                if (token.size() == 1 && QStringLiteral("+-*/").contains(token)) token = u' ' + token + u' ';
            list = tokens.join(u'\n');
        } else if (Target.kind == FormulaTarget::ItemSettings) {
            vFromDate = stored.fromDate;
            vInsert = !stored.found;
            MyEdit_FormulDate->setText(vFromDate);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    const QStringList tokens = fLines(list), descriptions = fLines(des);
    vStoredEmpty = tokens.isEmpty();
    for (int i = 0; i < tokens.size(); ++i) {
        ListBox_Formul->addItem(tokens[i]);
        ListBox_DESFormul->addItem(descriptions.value(i, tokens[i]));
    }
    pShowTexts();
}

void TForm_Fee_DefineBehoofFormul::pShowTexts()
{
    Memo_ViewFormul->setPlainText(fItems(ListBox_Formul).join(QString()) + tempNumber);
    Memo_ViewDESFormul->setPlainText(fItems(ListBox_DESFormul).join(QString()) + tempNumber);
}

void TForm_Fee_DefineBehoofFormul::AppendText(const QString &param, const QString &des)
{
    if (fIsDigits(param)) {
        tempNumber += param;
    } else if (param == u".") {
        // Inside MAX or MIN the point separates arguments; elsewhere it is the decimal point of the number
        // being typed, so the merged line the server reads and this list say the same number.
        QList<QString> open;
        for (const QString &token : fItems(ListBox_Formul)) {
            if (token.endsWith(u'('))
                open.append(token);
            else if (token == u")" && !open.isEmpty())
                open.removeLast();
        }
        const bool separator = !open.isEmpty() && open.last() != u"(";
        if (separator) {
            if (!tempNumber.isEmpty()) {
                ListBox_Formul->addItem(tempNumber);
                ListBox_DESFormul->addItem(tempNumber);
                tempNumber.clear();
            }
            ListBox_Formul->addItem(param);
            ListBox_DESFormul->addItem(des);
        } else if (!tempNumber.contains(u'.')) {
            tempNumber += tempNumber.isEmpty() ? QStringLiteral("0.") : QStringLiteral(".");
        }
    } else {
        if (!tempNumber.isEmpty()) {
            ListBox_Formul->addItem(tempNumber);
            ListBox_DESFormul->addItem(tempNumber);
            tempNumber.clear();
        }
        ListBox_Formul->addItem(param);
        ListBox_DESFormul->addItem(des);
    }
    pShowTexts();
}

void TForm_Fee_DefineBehoofFormul::pTakeOperand(int row)
{
    if (row < 0 || row >= MyDBGrid_ListParams->rowCount()) return;
    AppendText(MyDBGrid_ListParams->item(row, 2)->data(Qt::UserRole).toString(),
               MyDBGrid_ListParams->item(row, 0)->text());
}

QStringList TForm_Fee_DefineBehoofFormul::fTokens() const
{
    QStringList tokens = fItems(ListBox_Formul);
    if (!tempNumber.isEmpty()) tokens << tempNumber;
    return tokens;
}

QStringList TForm_Fee_DefineBehoofFormul::fDescriptions() const
{
    QStringList lines = fItems(ListBox_DESFormul);
    if (!tempNumber.isEmpty()) lines << tempNumber;
    return lines;
}

QStringList TForm_Fee_DefineBehoofFormul::fMerge(const QStringList &tokens)
{
    QStringList merged;
    QString group;
    for (const QString &token : tokens) {
        if (token == u" + " || token == u" - " || token == u" * " || token == u" / ") {
            merged << group << token;
            group.clear();
        } else {
            group += token;
        }
    }
    if (!group.isEmpty() || tokens.isEmpty() || merged.isEmpty()) merged << group;
    return merged;
}

bool TForm_Fee_DefineBehoofFormul::AclTestFormulExecute(bool quiet)
{
    const QStringList tokens = fTokens();
    if (tokens.isEmpty()) return true;
    formula::Error error;
    if (!formula::Formula::parseTokens(tokens, formula::TokenReading::salary(), &error)) {
        pMsgError(error.message);
        return false;
    }
    if (!quiet) pMsgInfo(QStringLiteral("عبارت محاسباتی صحیح میباشد ."));
    return true;
}

bool TForm_Fee_DefineBehoofFormul::AclOkExecute()
{
    const bool dated = Target.kind == FormulaTarget::ItemSettings && !Target.ceiling;
    if (dated && vInsert && !MyEdit_FormulDate->CheckDate()) {
        pMsgEnter(QStringLiteral("تاریخ اعمال فرمول"));
        MyEdit_FormulDate->setFocus();
        return false;
    }
    if (fAccessDenied(QStringLiteral("ويرايش"), fFormulaRight(Target))) return false;
    if (!AclTestFormulExecute(true)) return false;
    const QStringList tokens = fTokens();
    // An empty expression is stored only when the user says so.
    if (tokens.isEmpty() &&
        fMsgYesNo(vStoredEmpty ? QStringLiteral("عبارت محاسباتي وارد نشده است. فرمول خالي ذخيره شود؟")
                               : QStringLiteral("عبارت محاسباتي خالي است و فرمول ذخيره شده پاک مي شود. ادامه"
                                                " مي دهيد؟"),
                  MsgDlgBtn::No) != mrYes)
        return false;
    const QString list = fStored(tokens), des = fStored(fDescriptions()),
                  merge = tokens.isEmpty() ? QString() : fStored(fMerge(tokens));
    try {
        const QVariant none;
        pFeeSaveFormula(Target, {list, des, merge, tokens.isEmpty()}, vInsert ? none : QVariant(vFromDate),
                        vInsert ? QVariant(MyEdit_FormulDate->text()) : none, vVersion);
        tempNumber.clear();
        pBalloonStatus(1);
        return true;
    } catch (const SqlError &e) {
        // Changed elsewhere since it was read: the user may have the stored formula read again.
        if (fRefusedReadAgain(e)) pLoad();
        return false;
    }
}

void TForm_Fee_DefineBehoofFormul::AclAddExecute()
{
    pClearFormul();
    MyEdit_FormulDate->clear();
    vInsert = true;
    vFromDate.clear();
}

void TForm_Fee_DefineBehoofFormul::pClearParam()
{
    if (!tempNumber.isEmpty()) {
        tempNumber.clear();
    } else if (ListBox_Formul->count()) {
        delete ListBox_Formul->takeItem(ListBox_Formul->count() - 1);
        delete ListBox_DESFormul->takeItem(ListBox_DESFormul->count() - 1);
    }
    pShowTexts();
}

void TForm_Fee_DefineBehoofFormul::pClearFormul()
{
    ListBox_Formul->clear();
    ListBox_DESFormul->clear();
    tempNumber.clear();
    pShowTexts();
}

void TForm_Fee_DefineBehoofFormul::AclCopyFormulExecute()
{
    fBuffer() = {fTokens(), fDescriptions()};
}

void TForm_Fee_DefineBehoofFormul::AclPasteFormulExecute()
{
    if (!tempNumber.isEmpty()) { // a pending number is closed first
        ListBox_Formul->addItem(tempNumber);
        ListBox_DESFormul->addItem(tempNumber);
        tempNumber.clear();
    }
    for (int i = 0; i < fBuffer().tokens.size(); ++i) {
        ListBox_Formul->addItem(fBuffer().tokens[i]);
        ListBox_DESFormul->addItem(fBuffer().descriptions.value(i));
    }
    pShowTexts();
}

void TForm_Fee_DefineBehoofFormul::AclCeilDefineExecute()
{
    FormulaTarget ceiling = Target;
    ceiling.ceiling = true;
    ShowForm(ceiling, this, QStringLiteral("تعریف سقف : ") + windowTitle());
}

void TForm_Fee_DefineBehoofFormul::ShowForm(const FormulaTarget &target, QWidget *owner,
                                            const QString &caption)
{
    TForm_Fee_DefineBehoofFormul window(target, owner);
    if (!caption.isEmpty()) window.setWindowTitle(caption);
    window.exec();
}
