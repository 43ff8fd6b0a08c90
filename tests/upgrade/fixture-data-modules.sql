-- The later modules' documents over fixture-data.sql's books, for a commit that has them, written as that
-- commit's program writes them: through its server functions where it has them (saves taking values, the
-- depreciation run, the posting of the payroll month), where its client reckoned the figures (a payslip,
-- an asset's life, the loan contract's instalments) with those figures as the program stored them,
-- consistent by hand. Run by make-fixture.sh after fixture-data.sql, as the installation role; what acts
-- for the session's user runs as a clerk of company 1.
\set ON_ERROR_STOP on
SET search_path = dbo, public;
SET client_min_messages = warning;

-- Payroll: the accounts of the month's voucher (salary expense, insurance and salary payable asking for the
-- person), two persons and their decrees, a benefit and a deduction that go to the voucher.
INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount)
VALUES (1, 2, '2', 'بدهی', 0), (1, 8, '8', 'هزینه', 1);
INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal)
VALUES (1, 21, 2, '21', 'پرداختنی'), (1, 81, 8, '81', 'هزینه های پرسنلی');
INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal, Active)
VALUES (1, 20, 81, '8101', 'هزینه حقوق', '', 1), (1, 21, 21, '2101', 'بیمه پرداختنی', '', 1),
       (1, 22, 21, '2102', 'حقوق پرداختنی', '{2}', 1);
INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)
VALUES (1, 1, '1001', 'علی', 'یکم'), (1, 2, '1002', 'رضا', 'دوم');
INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES (1, 20, '101', 'تولید');
INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, 'رسمی');
INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (1, 1, 'تامین');
INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex, BehoofTypeIndex,
    INTypeIndex)
VALUES (1, 101, 'حقوق پایه', 'P101', 0, 0, 6), (1, 201, 'بیمه سهم کارمند', 'P201', 1, 0, 6);
INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, SelectAccount)
VALUES (1, 101, 1, 1, 1), (1, 201, 1, 1, 1);
INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, CodeInsurance, CodeOperator, LatinOperator,
    IndexTypeCostCenter, CodeOrder, CodeMoein, RNMoein)
VALUES (1, 1, 1, 101, 'P101', 0, 1, '8101', 20), (1, 1, 1, 201, 'P201', 0, 1, '2101', 21),
       (1, 1, 1, 1, 'Pay', 0, 1, '2102', 22);
SELECT dbo.SP_Fee_SavePersonel(1, NULL, format('{"personelcode": "%s", "rnformal": %s, "nationalcode": "%s",
    "certificate": "12", "birthdate": "1360/01/01", "indexsex": 1, "indexsingle": 1, "iranian": 1,
    "indexdutystate": 0, "birthplacecode": 1, "workstart": "1400/01/01"}', c, r, n)::jsonb,
    NULL, NULL, NULL, '[]', '[]', '[]', '[]', '[]')
  FROM (VALUES ('000001', 1, '0012345679'), ('000002', 2, '0012345680')) p(c, r, n);
SELECT dbo.SP_Fee_SaveFiat(1, false, p, NULL, '{"exportdate": "1402/12/01", "executedate": "1403/01/01",
    "expdate": "1403/12/29", "employeecode": 1, "codeinsurance": 1, "rncostcenter": 20}', '[]',
    '[{"itemname": "P101", "amount": 1000001}]', '[]')
  FROM unnest(ARRAY['000001', '000002']) p;
-- Farvardin's payslips as the program reckons them: 1,000,001 salary less 100,000 insurance, 900,001 paid.
SELECT dbo.SP_Fee_SavePayslip(1, p, 1403, 1, 1, '{"fiscalYear": "1403/01/01", "employee": 1, "insurance": 1,
    "sumAdd": 1000001, "sumUnder": 100000, "pay": 900001}', '{"P101": "1000001", "P201": "100000"}', '{}')
  FROM unnest(ARRAY['000001', '000002']) p;
-- The month posted: its voucher built and sent.
SELECT SumDebtor, SumCreditor FROM dbo.SP_Fee_BuildPosting(1, '1403/01/01', '[{"Kind": 1, "Year": 1403, "Month": 1,
    "PayDate": "", "BehoofCode": 0, "FiatValue": "0"}]');
SELECT AdvertNo FROM dbo.SP_Fee_SendPosting(1, '1403/01/01', '1403/01/31', 'حقوق فروردین', 0, 0, 1);

-- The loan fund: member 12 (person 1), loan kind 1 of group 1 on a contract with 4% profit, a request of
-- 1,200,000 confirmed, paid out in 12 instalments of 104,000 (the contract's formula as the program works
-- it out), the first settled.
-- The member's places and country are the company's geography: Iran (a top row) and its city Tehran.
INSERT INTO Tbl_Main_Geography (Company, Parent, Child, Code, Name) VALUES (1, 61, 1, '1', 'ایران'), (1, 62, 61, '1', 'تهران');
INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona, NationalCode, Iranian, BirthPlaceCode,
    EmissionPlaceCode, RefCountery, IndexSex, IndexDutyState, Certificate)
VALUES (1, '12', 1, '0012345679', 1, 62, 62, 61, 1, 0, '12');
INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel, EmployeeCode, StartDate, EndDate,
    RNCostCenter, IsActive)
SELECT 1, Id, 1, '1400/01/01', '1409/12/29', 20, 1 FROM Tbl_Loan_DefinePersonnel;
INSERT INTO Tbl_Loan_GroupLoan (Id, Company, GroupName) VALUES (1, 1, 'وام ضروری');
INSERT INTO Tbl_Loan_DefineLoan (Id, Company, Id_GroupLoan, Code, Name) VALUES (1, 1, 1, '1', 'ضروری');
INSERT INTO Tbl_Loan_DefineLoanTreaty (Id, Company, Id_Loan, Title, MaxLoan, HasProfit, ProfitRate,
    PaymentLatinFormul, MaxPaymentNumber)
VALUES (1, 1, 1, 'قرارداد', 5000000, true, 4, 'ConfirmedAmount * (1 + ProfitRate / 100) / Payment_MonthNumber', 36);
INSERT INTO Tbl_Loan_RequestLoan (Company, RequestNo, RecNoPersona, Id_GroupLoan, Id_Loan, Id_TreatyLoan,
    RequestDate, RequestAmount)
VALUES (1, 1, 1, 1, 1, 1, '1403/01/10', 1500000);
SELECT Error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(1, (SELECT max(Id) FROM Tbl_Loan_RequestLoan), 0,
    'Confirm', '1403/01/15', 1200000, 0, '');
-- An older save takes the instalments as the program worked them out; a later one works them out itself.
SELECT to_regprocedure('dbo.SP_Loan_RequestLoan_CalculateAndSave(integer, integer, integer, text, varchar, numeric,
    integer, varchar, numeric[])') IS NOT NULL AS loan_save_takes_instalments \gset
\if :loan_save_takes_instalments
SELECT Error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(1, (SELECT max(Id) FROM Tbl_Loan_RequestLoan), 0,
    'CalculatePayments', '1403/01/16', 0, 12, '1403/02/01', array_fill(104000::numeric, ARRAY[12]));
\else
SELECT Error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(1, (SELECT max(Id) FROM Tbl_Loan_RequestLoan), 0,
    'CalculatePayments', '1403/01/16', 0, 12, '1403/02/01');
\endif
SELECT Error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(1, (SELECT max(Id) FROM Tbl_Loan_RequestLoan),
    (SELECT min(Id) FROM Tbl_Loan_PaymentLoan), 'Clearing', '1403/02/01', 0, 0, '');

-- What acts for the session's user runs as a clerk of company 1 holding every right (its role lives on the
-- fixture's throwaway server only: a database restored elsewhere keeps the user's rows without it).
CREATE ROLE tarvanel_fixture_clerk LOGIN PASSWORD 'fixture clerk 1!' IN ROLE tarvanel_user;
INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active, SQLUserName)
VALUES (50, 1, 'کاربر نمونه', '$argon2id$fixture', 1, 'tarvanel_fixture_clerk');
INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)
SELECT 1, 50, RecNo FROM Main.Tbl_SystemActionForms;

-- Assets: person 72 the custodian, cost centre 74, activity 75 and automatic plaques.
INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active) VALUES (1, 72, '72', 'جمعدار', 1);
INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)
VALUES (1, 74, '74', 'اداری', 1);
INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES (1, 75, '75', 'عمومی', 1);
UPDATE Main.Tbl_SystemManager SET AssStylePlaque = 2, AssStabilizationDate = '1402/12/29', AssCalDepStab = 1
 WHERE Company = 1;
-- Budget: a chart of one group, Total and two Moeins (materials asking for the cost centre), a cost centre,
-- the year's period, and budget vouchers numbered in the year.
UPDATE Main.Tbl_SystemManager SET BudLenGroup = 1, BudLenTotal = 2, BudLenMoein = 4 WHERE Company = 1;
INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 100);
INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, Parent, StartDate, EndDate)
VALUES (1, 11, '1403/01/01', 'سال ۱۴۰۳', 0, '1403/01/01', '1403/12/30');
INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES (4, 1, '1', 'هزینه');
INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) VALUES (5, 1, '11', 'خرید', 4);
INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) VALUES (2, 1, '01', 'ایستگاه برش');
INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal, Formal, EssenceAccount)
VALUES (6, 1, '1101', 'مواد', 5, '{4}', 0), (7, 1, '1102', 'بانک', 5, '', 0);
-- Group ledger: company 1 heads its group; vouchers of species 100.
UPDATE Tbl_Main_DefineCompany SET Parent = 0, Master = 1 WHERE CompanyID = 1;
INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies) VALUES (1, 100, 'نوع 100')
    ON CONFLICT DO NOTHING;

\setenv PGPASSWORD 'fixture clerk 1!'
\connect - tarvanel_fixture_clerk
SET search_path = dbo, public;
SET client_min_messages = warning;
-- The assets' default rule groups and kinds, a three-year straight-line rule and a kind on it, and one place
-- on cost centre 74 in the custody of person 72.
SELECT dbo.SP_Ass_DefaultEdict();
INSERT INTO Tbl_Ass_DefineDepreciation (Company, RecNo, CodeDep, NameDep, StyleDep, Value, RNEdict)
SELECT 1, 1, '0501', 'سه ساله', 1, 3, RecNo FROM Tbl_Ass_DefineEdict WHERE CodeEdict = '05';
SELECT dbo.SP_Ass_DefaultSpecies();
SELECT dbo.SP_Ass_SaveSpecies(0, (SELECT RecNo FROM Tbl_Ass_SpeciesAsset WHERE Code = '07'), 'مستقیم', 1, NULL) AS kind
\gset
SELECT dbo.SP_Ass_SavePlace(0, dbo.SP_Ass_PlaceRoot(), 'اتاق ۱') AS place \gset
INSERT INTO Tbl_Ass_PlaceCostCenter (Company, RecNo, RNPlcAss, RNCostCenter) VALUES (1, 1, :place, 74);
INSERT INTO Tbl_Ass_ResponsibleAsset (Company, RecNo, RNPlaceCost, RNFormal, StartDate)
VALUES (1, 1, 1, 72, '1400/01/01');
-- An asset of 1,000,000 in use from 1403/01/01, its life to 1405/12/29 (1,096 days) as the program works it
-- out, and the depreciation run of Farvardin and Ordibehesht.
SELECT RecNo FROM dbo.SP_Ass_SaveEstablishment(format('{"RecNo": 0, "RNGroup": %s, "RNPlace": %s,
    "RNCostCenter": 74, "RNResponsible": 72, "RNGranteePersona": 72, "RNInventory": 1, "NoDeliver": 1,
    "RNProject": 75, "NameAsset": "رایانه", "ReceiptDate": "1402/12/01", "IsExploit": 1, "ExploitDate": "1402/12/01",
    "CalculationDate": "1403/01/01", "Total": "1000000", "DepStock": "0", "MaxPricePaper": "1",
    "EndDate": "1405/12/29", "CompleteDay": 1096, "CounterDay": 0, "FiscalYear": "1403/01/01"}', :kind, :place)::jsonb);
SELECT dbo.SP_Ass_CalculationDepreciation('1403/01/01', '1403/01/31', 1, '', NULL);
SELECT dbo.SP_Ass_CalculationDepreciation('1403/02/01', '1403/02/31', 1, '', NULL);
-- A temporary budget voucher of 2,500,000 of materials on the cost centre against the bank.
INSERT INTO Tbl_Bud_TempExportation (Company, UserID, Row, RNMoein, RNCostCenter, Des, Debtor, Creditor)
VALUES (1, 50, 1, 6, 2, 'خرید', 2500000, 0), (1, 50, 2, 7, NULL, 'پرداخت', 0, 2500000);
SELECT RecNo, DocumentNo
  FROM dbo.SP_Bud_SaveDocument(1, 0, 2, '1403/01/01', '1403/02/01', 100, 'بودجه خرید', 0, 0, 11, 0);
-- A temporary group voucher of 750,000 on the head company's cash and persons accounts.
DELETE FROM Tbl_Arm_AccountingDocumentIssueTemp;
INSERT INTO Tbl_Arm_AccountingDocumentIssueTemp (Company, UserID, Row, RNMoein, Debtor, Creditor, Des)
VALUES (1, 50, 1, 10, 750000, 0, 'سند گروه'), (1, 50, 2, 11, 0, 750000, 'سند گروه');
SELECT DocumentNo FROM dbo.SP_Arm_SaveDocument(1, 0, 2, '1403/01/01', '1403/02/05', 100, 'سند گروه', 0, 0);
-- A statement booklet of 1403 as its windows write it: the booklet, a page, two boxes of set amounts and a
-- third that sums them.
INSERT INTO Fin_Reports (ReportName, BaseCurrency, CurrentFiscalYear_RecNo, PreviousFiscalYear_RecNo, CurrentEndDate,
    ReportTitle, CompanyID)
VALUES ('صورت ها', 1, 1, 0, 14031230, 'یک#یادداشتهای توضیحی صورتهای مالی#سال مالی منتهی به 30 اسفند ماه 1403#', 1)
RETURNING ReportID AS booklet \gset
INSERT INTO Fin_Pages (PageName, NoteNumber, PageOrientation, PageNo, PageTitle, Company, ReportID, PaperKind)
VALUES ('ترازنامه', '1 تا 5', 'L', 1, 'یک#یادداشتهای توضیحی صورتهای مالی#سال مالی منتهی به 30 اسفند ماه 1403', 1, :booklet, 'A4')
RETURNING PageID AS page \gset
INSERT INTO Fin_Components (Company, PageID, cClassName, cLeft, cTop, cWidth, cHeight, cCaption, cConstValue, DataKind)
VALUES (1, :page, 'THPanel', 10, 10, 100, 20, 'صندوق', 4998750, 'C'),
       (1, :page, 'THPanel', 10, 40, 100, 20, 'اشخاص', -4998750, 'C'),
       (1, :page, 'THPanel', 10, 70, 100, 20, 'جمع', NULL, 'S');
UPDATE Fin_Components SET cName = 'THPanel' || ComponentID WHERE PageID = :page;
INSERT INTO Fin_FormSum (Company, cSumResultID, cItemID, Add_Minus)
SELECT 1, (SELECT max(ComponentID) FROM Fin_Components WHERE PageID = :page), ComponentID, 1
  FROM Fin_Components WHERE PageID = :page AND cCaption <> 'جمع';
