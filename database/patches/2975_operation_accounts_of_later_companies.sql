-- The counter-side account rows were given only to the companies that had users when the treasury was set
-- up; every company lacking them gets them now (their accounts still to be chosen), and the operation codes
-- window adds them for a company made later (Exr.SP_OperationMoeinRows).
INSERT INTO Tbl_Exr_OperationMoein (Company, Id, OperationName)
SELECT c.CompanyID, v.Id, v.Name
  FROM Tbl_Main_DefineCompany c
 CROSS JOIN (VALUES (500, 'دریافت وجه نقد'), (501, 'دریافت وجه نقد ارزی'), (502, 'پرداخت وجه نقد'),
                    (503, 'پرداخت وجه نقد ارزی'), (504, 'واریز بانکی از اشخاص و شرکتها'),
                    (505, 'واریز بانکی ارزی از اشخاص و شرکتها'), (506, 'برداشت بانکی به اشخاص و شرکتها'),
                    (507, 'برداشت بانکی ارزی به اشخاص و شرکتها'), (511, 'دریافت چک تجاری'),
                    (512, 'دریافت چک غیره تجاری'), (515, 'دریافت چک تجاری ارزی'),
                    (516, 'دریافت چک غیره تجاری ارزی'), (517, 'واگذاری چک به غیر'),
                    (518, 'واگذاری چک برای خرید دین')) AS v(Id, Name)
ON CONFLICT DO NOTHING;
