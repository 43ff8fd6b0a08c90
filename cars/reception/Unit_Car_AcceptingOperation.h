#pragma once

// The car reception: the car, its owner, the paying customer, the accessories it came with, the reasons of
// the visit and the receptionist's estimate. The list holds the session company's receptions; a reception
// is saved whole by Car.SP_SaveReception, which holds its rules and rights (7510-7512) for every writer, and
// deleted by Car.SP_DeleteReception while no car invoice bills it.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Car_AcceptingOperation : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Car_AcceptingOperation(QWidget *parent = nullptr);
    ~TForm_Car_AcceptingOperation() override;

    // The visit reasons shown, in their order: key and text.
    QList<QPair<int, QString>> fReasons() const;
    void pAddReason(int recNo, const QString &text);
    // Leaving the chassis field: the owner and car of the car's latest reception of the company.
    void pChassisLookUp();
    // The smart choice's proposals for the chassis and kilometre typed, added to the reasons.
    void pSmartChoice();
    // The reception print "Rep_Car_AcceptOpreation": 1 print, 2 preview, 3 design; only while browsing a
    // reception shown.
    void pPrint(int mode);
    // The print's rows: the list's row of the reception shown, with its visit reasons and accessories as
    // texts; none while editing.
    bool fPrintRows(DataSet &rows) const;

    DataSet ADO_List;
    QTabWidget *PageControl;
    TMyDBGrid *MyDBGrid_List;
    TMyEdit *MyEdit_AddmissionNo, *MyEdit_PyramidIdNo, *MyEdit_ChasisNo, *MyEdit_ChasisNo2,
        *MyEdit_LicenseSerialBefRep, *MyEdit_CustomerName, *MyEdit_AddmissionDate, *MyEdit_AddmissionTime,
        *MyEdit_DeliveryDate, *MyEdit_FirstName, *MyEdit_LastName, *MyEdit_NationalCode, *MyEdit_Address,
        *MyEdit_Home_Tell, *MyEdit_Mobile_Tell, *MyEdit_NoPlaqueCar, *MyEdit_CarName, *MyEdit_NoMotor,
        *MyEdit_NoMotor2, *MyEdit_CarColor, *MyEdit_kiloMeterCar, *MyEdit_StartDateGaranti,
        *MyEdit_SerialGaranti, *MyEdit_FualQuantityPercent, *MyEdit_TimeClearance, *MyEdit_ApproximateCost,
        *MyEdit_StatementClient, *MyEdit_TheoryReceptionist, *MyEdit_LastProxxmate;
    QComboBox *ComboBox_GearBox;
    QCheckBox *CheckBox_CountReset, *CheckBox_CapcityAddmission, *CheckBox_PersonnelRepair,
        *CheckBox_SpareParts, *CheckBox_Materiel;
    QToolButton *ToolButton_Customer, *ToolButton_Car;
    QTableWidget *Grid_Accessories;
    QTableWidget *Grid_Reasons;
    QAction *AclAddReason, *AclSmartReason, *AclDelReason;
    QAction *AclPrintPreview, *AclPrintSetup;
    // The chosen customer and car model (0 none).
    int vRefCustomer = 0;
    int vRefCar = 0;

protected:
    void AclSearchExecute() override;
    void AclNewExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    void pLoadDetails(int recNo);
    void pPickCustomer();
    void pPickCar();
    void pPickReason();
    int vSavedRecNo = 0;
};
