-- More of the payroll analytic report's catalogue: the loans' request facts and the personnel files'
-- first start of work, country, military service, places and nationality (their sources give them).
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (7572, 'FirstYear', 'اولين سال قسط', 1, 9), (7572, 'F_Month', 'اولين ماه قسط', 1, 10),
       (7572, 'RequestDate', 'تاريخ درخواست', 1, 11), (7572, 'MonthNumber', 'تعداد اقساط', 1, 12),
       (7572, 'LotRate', 'درصد بهره', 1, 13), (7572, 'STatusLot', 'وضعيت بهره', 1, 14),
       (7572, 'Serial', 'سريال ضمانت', 1, 15), (7572, 'GuarantyIndex', 'نوع ضمانت', 1, 16),
       (7572, 'CodeSponsor', 'ضامن', 1, 17), (7572, 'NameBank', 'نام بانک', 1, 18),
       (7572, 'NameArmLoan', 'نام شعبه', 1, 19), (7572, 'DES', 'شرح درخواست', 1, 20),
       (7572, 'RefDepository', 'صنوق پس انداز', 1, 21), (7572, 'RequestPrice', 'مبلغ وام', 1, 22),
       (7572, 'PayPrice', 'مبلغ بازپرداخت', 1, 23),
       (7570, 'FirstWorkStart', 'تاریخ اولین شروع به کار', 1, 15), (7570, 'Countery', 'نام کشور', 1, 16),
       (7570, 'DutyStateName', 'نظام و ظيفه', 1, 17), (7570, 'BirthPlaceName', 'محل تولد', 1, 18),
       (7570, 'EmissionPlaceName', 'محل صدور', 1, 19), (7570, 'NameIranian', 'مليت', 1, 20)
ON CONFLICT DO NOTHING;
