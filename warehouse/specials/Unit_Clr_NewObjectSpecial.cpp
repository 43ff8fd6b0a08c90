#include "specials/Unit_Clr_NewObjectSpecial.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"
#include "specials/Unit_Clr_DefaultSpecialValue.h"
#include "specials/Unit_Clr_NewObjectSpecialData.h"
#include "specials/Unit_Clr_Specials.h"
#include "text/Unit_SolarDate.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QToolBar>

namespace {
enum Kind
{
    Whole = 1,
    Real = 2,
    Date = 3,
    Text = 4,
    Logical = 5,
    Computed = 6
};

// Formulas read the boxes on screen: an empty box counts 0, a logical one 1 when ticked.
class ControlValues : public formula::Resolver
{
public:
    explicit ControlValues(const TForm_Clr_NewObjectSpecial *form) : form(form) {}
    std::optional<Exact> value(const QString &name) const override
    {
        if (!name.startsWith(QLatin1String("@SP"))) return std::nullopt;
        QWidget *control = form->fValueControl(name.mid(3).toInt());
        if (auto *check = qobject_cast<QCheckBox *>(control))
            return Exact(Decimal::fromText(check->isChecked() ? u"1" : u"0").value());
        auto *edit = qobject_cast<TMyEdit *>(control);
        if (!edit) return std::nullopt;
        const QString text = edit->text().remove(u',').trimmed();
        const auto number = Decimal::fromText(text.isEmpty() ? QStringLiteral("0") : text);
        if (!number) return std::nullopt;
        return Exact(*number);
    }

private:
    const TForm_Clr_NewObjectSpecial *form;
};
} // namespace

TForm_Clr_NewObjectSpecial::TForm_Clr_NewObjectSpecial(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Clr_NewObjectSpecial"));
    setWindowTitle(QStringLiteral("ويـــــژگي کـــــالا"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Specials = new DataSet(this);
    ADO_Items = new DataSet(this);
    ADO_Values = new DataSet(this);
    MyDBGrid_Items = fListGrid(ADO_Items,
                               {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                {QStringLiteral("NameObject"), QStringLiteral("نام کالا")}},
                               this);
    MyDBGrid_Values = fListGrid(ADO_Values,
                                {{QStringLiteral("CodeSpecial"), QStringLiteral("کد ویژگی")},
                                 {QStringLiteral("SpecialValue"), QStringLiteral("مقدار ویژگی")}},
                                this);
    MyDBGrid_Values->installEventFilter(this);
    connect(MyDBGrid_Values, &QAbstractItemView::doubleClicked, this, [this] { pTakeListedValue(); });
    Label_Values = new QLabel(this);
    StatusBar = new QLabel(this);
    MyEdit_Group = new TMyEdit(this);
    MyEdit_Group->setReadOnly(true);
    vValueList = new TForm_Clr_DefaultSpecialValue(this);

    AclNew->setText(QStringLiteral("انتخاب و اضافه کردن"));
    AclEdit->setText(QStringLiteral("ويرايش"));
    AclOk->setText(QStringLiteral("تايدد"));
    AclDelete->setText(QStringLiteral("حذف"));
    AclUndo->setText(QStringLiteral("لغو"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclOk, AclDelete, AclUndo, AclExit});

    ScrollArea = new QScrollArea(this);
    ScrollArea->setWidgetResizable(true);
    auto *group = new QFormLayout;
    group->addRow(QStringLiteral("گــــــروه کـــالا :"), MyEdit_Group);
    auto *left = new QVBoxLayout;
    left->addLayout(group);
    left->addWidget(ScrollArea, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(Label_Values);
    right->addWidget(MyDBGrid_Values, 1);
    right->addWidget(MyDBGrid_Items, 1);
    auto *panes = new QHBoxLayout;
    panes->addLayout(left, 3);
    panes->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(panes, 1);
    layout->addWidget(StatusBar);
    addBrowseControls({MyDBGrid_Items});
    addEditControls({MyDBGrid_Values});
    resize(900, 600);
}

void TForm_Clr_NewObjectSpecial::Execute(int group, int object, bool info)
{
    pPrepare(group, object, info);
    fShowFormModal(*this);
}

void TForm_Clr_NewObjectSpecial::pPrepare(int group, int object, bool info)
{
    vRecNo = group;
    vRNObject = object;
    vInfoSpecials = info;
    vObjectSpecialName.clear();
    vPreviousSpecialName.clear();
    vObjectSpecialDes.clear();
    vObjectSpecialCode.clear();
    ADO_Specials->close();
    const SqlStatement specials = fClrGroupFixedSpecials(group, info);
    ADO_Specials->setSql(specials.sql, specials.values);
    ADO_Specials->open();
    ADO_Items->close();
    const SqlStatement items = fClrItemsWithValues(group);
    ADO_Items->setSql(items.sql, items.values);
    ADO_Items->open();
    pBuildControls();
    AclSearchExecute();
}

void TForm_Clr_NewObjectSpecial::pBuildControls()
{
    vSpecials.clear();
    auto *area = new QWidget;
    auto *form = new QFormLayout(area);
    QWidget *previous = nullptr;
    for (ADO_Specials->first(); !ADO_Specials->eof(); ADO_Specials->next()) {
        Special s;
        s.recNo = ADO_Specials->value(QStringLiteral("RecNo")).toInt();
        s.kind = ADO_Specials->value(QStringLiteral("IndexKind")).toInt();
        s.name = ADO_Specials->value(QStringLiteral("SpecialName")).toString();
        s.compulsory = ADO_Specials->value(QStringLiteral("IsCompulsory")).toInt() == 1;
        s.minValue = ADO_Specials->value(QStringLiteral("MinValue"));
        s.maxValue = ADO_Specials->value(QStringLiteral("MaxValue"));
        const QString n = ADO_Specials->value(QStringLiteral("MyPriority")).toString();
        if (s.kind == Logical) {
            auto *check = new QCheckBox(s.name, area);
            check->setObjectName(QStringLiteral("CheckBox_") + n);
            connect(check, &QCheckBox::toggled, this, [this] { pRecompute(); });
            form->addRow(check);
            s.control = check;
        } else {
            auto *edit = new TMyEdit(area);
            edit->setObjectName(QStringLiteral("MyEdit_") + n);
            switch (s.kind) {
            case Whole:
                edit->SetEditMode(edDigit);
                edit->setMaxLength(15);
                break;
            case Real:
                edit->SetEditMode(edReal);
                edit->setMaxLength(20);
                break;
            case Date:
                edit->SetDateMode(dmYear4Digit);
                edit->setMaxLength(10);
                break;
            case Text:
                edit->SetEditMode(edSpecial);
                edit->setMaxLength(200);
                break;
            default:
                break;
            }
            if (s.kind == Computed) {
                edit->setReadOnly(true);
                s.formula = formula::Formula::parse(
                    fSpecialFormulaText(ADO_Specials->value(QStringLiteral("SpecialFormul")).toString()));
            } else {
                edit->setToolTip(QStringLiteral("کلید فاصله را فشار دهید"));
                connect(edit, &QLineEdit::textChanged, this, [this] { pRecompute(); });
            }
            QString caption = s.name;
            if (ADO_Specials->value(QStringLiteral("ControlStock")).toInt() == 1)
                caption += QStringLiteral("(اطلاعاتی)");
            auto *label = new QLabel(caption + QStringLiteral(" :"), area);
            label->setObjectName(QStringLiteral("Label_") + n);
            if (s.compulsory) label->setStyleSheet(QStringLiteral("color: red"));
            form->addRow(label, edit);
            s.control = edit;
        }
        s.control->setProperty("RecNo", s.recNo);
        s.control->installEventFilter(this);
        if (previous) setTabOrder(previous, s.control);
        previous = s.control;
        vSpecials.push_back(std::move(s));
    }
    ScrollArea->setWidget(area);
}

QString TForm_Clr_NewObjectSpecial::fItemName(const QString &name, const QString &previous,
                                              const QString &suffix)
{
    QString base = name.trimmed();
    if (!previous.isEmpty() && base.endsWith(u' ' + previous)) base.chop(previous.size() + 1);
    return suffix.isEmpty() ? base : base + u' ' + suffix;
}

QWidget *TForm_Clr_NewObjectSpecial::fValueControl(int recNo) const
{
    for (const Special &s : vSpecials)
        if (s.recNo == recNo) return s.control;
    return nullptr;
}

bool TForm_Clr_NewObjectSpecial::fItemListed() const
{
    return vRNObject != 0 && ADO_Items->isOpen() && ADO_Items->locate({QStringLiteral("RecNo")}, {vRNObject});
}

void TForm_Clr_NewObjectSpecial::pShowDefaults()
{
    for (const Special &s : vSpecials) {
        if (auto *check = qobject_cast<QCheckBox *>(s.control))
            check->setChecked(false);
        else if (s.kind != Computed)
            static_cast<TMyEdit *>(s.control)->setText(s.kind == Date ? Session.TodaySolar : QString());
    }
    pRecompute();
    StatusBar->setText(QStringLiteral("اطلاعات پیش فرض"));
}

void TForm_Clr_NewObjectSpecial::pShowValues()
{
    const QHash<int, QString> values = fClrItemSpecialValues(vRecNo, vRNObject);
    for (const Special &s : vSpecials) {
        const QString value = values.value(s.recNo);
        if (auto *check = qobject_cast<QCheckBox *>(s.control))
            check->setChecked(!value.isEmpty() && value != QLatin1String("0"));
        else if (s.kind != Computed)
            static_cast<TMyEdit *>(s.control)->setText(value);
    }
    pRecompute();
    StatusBar->clear();
}

void TForm_Clr_NewObjectSpecial::pRecompute()
{
    const ControlValues values(this);
    for (const Special &s : vSpecials) {
        if (s.kind != Computed) continue;
        auto *edit = static_cast<TMyEdit *>(s.control);
        if (!s.formula) {
            edit->clear();
            continue;
        }
        formula::Error error;
        // A formula that cannot be worked out leaves its box as it was and says why.
        if (const auto result = s.formula->evaluate(values, &error))
            edit->setText(result->toDecimal().toString());
        else
            StatusBar->setText(s.name + QStringLiteral(": ") + error.message);
    }
}

void TForm_Clr_NewObjectSpecial::pSetLock(bool browse)
{
    pLock(browse);
    const bool listed = fItemListed();
    AclNew->setEnabled(browse);
    AclEdit->setEnabled(browse && listed);
    AclDelete->setEnabled(browse && !ADO_Items->isEmpty());
}

void TForm_Clr_NewObjectSpecial::AclSearchExecute()
{
    if (fItemListed())
        pShowValues();
    else
        pShowDefaults();
    pSetLock(true);
}

void TForm_Clr_NewObjectSpecial::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("ويرايش"), 1033, vRNObject, true,
                      QStringLiteral("Tbl_Clr_DefineObject")))
        return;
    AclSearchExecute();
    pSetLock(false);
    if (!vSpecials.empty()) vSpecials.front().control->setFocus();
}

void TForm_Clr_NewObjectSpecial::AclEditExecute()
{
    AclSearchExecute();
    pSetLock(false);
    if (!vSpecials.empty()) vSpecials.front().control->setFocus();
}

void TForm_Clr_NewObjectSpecial::AclUndoExecute()
{
    ADO_Items->close();
    ADO_Items->open();
    AclSearchExecute();
}

QString TForm_Clr_NewObjectSpecial::fControlValue(const Special &special) const
{
    if (auto *check = qobject_cast<QCheckBox *>(special.control))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    QString text = static_cast<TMyEdit *>(special.control)->text().trimmed();
    if (special.kind == Whole || special.kind == Real) text.remove(u',');
    return text;
}

bool TForm_Clr_NewObjectSpecial::fErrorValue()
{
    for (const Special &s : vSpecials) {
        const QString value = fControlValue(s);
        QString error;
        if (s.compulsory && s.kind <= Computed &&
            (value.isEmpty() || (s.kind == Logical && value == QLatin1String("0")))) {
            error = s.name + QStringLiteral(" ویژگی اجباری است.");
        } else if ((s.kind == Whole || s.kind == Real) && !value.isEmpty()) {
            const auto number = Decimal::fromText(value);
            const auto bound = [](const QVariant &v) {
                return Decimal::fromText(v.isNull() ? QStringLiteral("0") : v.toString()).value_or(Decimal());
            };
            const Decimal low = bound(s.minValue), high = bound(s.maxValue);
            if (!number || ((!low.isZero() || !high.isZero()) && (*number < low || *number > high)))
                error = QStringLiteral("مقدار ") + s.name + QStringLiteral(" در بازه معرفی شده نمی باشد.");
        } else if (s.kind == Date && !value.isEmpty() && !fValidSolarDate(value)) {
            error = QStringLiteral("تاریخ ورودی اشتباه می باشد.");
        }
        if (!error.isEmpty()) {
            pMsgError(error);
            if (isVisible()) s.control->setFocus();
            return true;
        }
    }
    return false;
}

void TForm_Clr_NewObjectSpecial::AclOkExecute()
{
    vObjectSpecialName.clear();
    vPreviousSpecialName.clear();
    vObjectSpecialDes.clear();
    vObjectSpecialCode.clear();
    if (fErrorValue()) return;
    QJsonArray values;
    for (const Special &s : vSpecials)
        values.append(
            QJsonObject{{QStringLiteral("RNSpecial"), s.recNo}, {QStringLiteral("Value"), fControlValue(s)}});
    // A refusal of the server keeps the window open with what was typed.
    const ClrSpecialNames names = fClrSetItemSpecials(vRNObject, vRecNo, vInfoSpecials, values);
    if (names.read) {
        vObjectSpecialName = names.name;
        vObjectSpecialDes = names.des;
        if (!names.code.isEmpty()) vObjectSpecialCode = vCodeGroup + names.code;
        vPreviousSpecialName = names.previousName;
    }
    pLock(true);
    accept();
}

void TForm_Clr_NewObjectSpecial::AclDeleteExecute()
{
    if (fAccessDenied(QStringLiteral("حذف"), 1034, vRNObject, true, QStringLiteral("Tbl_Clr_DefineObject")))
        return;
    if (!fItemListed() || fMsgDelete() != mrYes) return;
    if (!fInTransaction([this] { pClrDeleteItemSpecials(vRNObject); })) return;
    AclUndoExecute();
}

void TForm_Clr_NewObjectSpecial::pEnterSpecial(const Special &special)
{
    if (vRNSpecial == special.recNo) return;
    vRNSpecial = special.recNo;
    Label_Values->setText(QStringLiteral(" لیست مقادیر پیش فرض ویژگی ") + u'"' + special.name + u'"');
    ADO_Values->close();
    const SqlStatement listed = fClrSpecialListValues(special.recNo, vRecNo);
    ADO_Values->setSql(listed.sql, listed.values);
    ADO_Values->open();
    vValueList->pManage(special.recNo, vRecNo);
}

void TForm_Clr_NewObjectSpecial::pTakeListedValue()
{
    if (!fEditing() || ADO_Values->isEmpty()) return;
    for (const Special &s : vSpecials) {
        if (s.recNo != vRNSpecial) continue;
        if (auto *edit = qobject_cast<TMyEdit *>(s.control); edit && !edit->isReadOnly()) {
            edit->setText(ADO_Values->value(QStringLiteral("SpecialValue")).toString());
            edit->setFocus();
        }
    }
}

bool TForm_Clr_NewObjectSpecial::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MyDBGrid_Values && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return) {
        pTakeListedValue();
        return true;
    }
    for (const Special &s : vSpecials) {
        if (s.control != watched) continue;
        if (event->type() == QEvent::FocusIn) pEnterSpecial(s);
        auto *edit = qobject_cast<TMyEdit *>(s.control);
        // Space in an empty box picks from the special's predefined values.
        if (edit && !edit->isReadOnly() && fEditing() && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space && edit->text().isEmpty()) {
            pEnterSpecial(s);
            vValueList->vSpecialValue.clear();
            fShowFormModal(*vValueList);
            if (!vValueList->vSpecialValue.isEmpty()) edit->setText(vValueList->vSpecialValue);
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}
