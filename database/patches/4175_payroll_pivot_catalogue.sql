-- The rest of the payroll analytic report's catalogue: the personnel files' addresses, marital state,
-- insurance, employment, tax and education facts; the decrees', monthly work records' and payslips' item
-- group and text value; the funds' membership amounts, ceiling and formula; the time sheets' detail-account
-- group (their sources give them).
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (7570, 'Address', 'آدرس', 1, 30), (7570, 'tell', 'تلفن', 1, 31), (7570, 'Mobile', 'موبايل', 1, 32),
       (7570, 'SingleName', 'وضعيت تاهل', 1, 33), (7570, 'NameInsurance', 'نام بیمه', 1, 34),
       (7570, 'ArmNameInsurance', 'شعبه بیمه', 1, 35), (7570, 'EmployeeCode', 'کد استخدامی', 1, 36),
       (7570, 'JobName', 'مشاغل بیمه', 1, 37), (7570, 'TaxNameArm', 'شعبه دارایی', 1, 38),
       (7570, 'ChildsCount', 'تعداد فرزندان', 1, 39), (7570, 'InsExemption', 'معافیت بیمه ای', 1, 40),
       (7570, 'EduDocument', 'مدرک تحصیلی', 1, 41), (7570, 'TreatyRow', 'ردیف پیمان', 1, 42),
       (7570, 'TaxExemption', 'معافیت مالیاتی', 1, 43), (7570, 'WorkPlaceStatus', 'وضعیت محل خدمت', 1, 44),
       (7570, 'TaxLine', 'رسته مالیاتی', 1, 45), (7570, 'PostalCode', 'کد پستی', 1, 46),
       (7570, 'Province', 'استان', 1, 47),
       (7571, 'InformationFiatMasterTemp', 'اطلاعات حکم', 1, 10), (7571, 'AgentTypeIndexTemp', 'گروه عامل', 1, 11),
       (7575, 'informationmonthinfo', 'اطلاعات کارکرد', 1, 7), (7575, 'AgentTypeNameMonthINfo', 'گروه عوامل', 1, 8),
       (7576, 'AgentTypeNameMonthFee', 'گروه عامل فيش', 1, 13), (7576, 'informationmonthinfee', 'اطلاعات فيش', 1, 14),
       (7573, 'CountStart', 'تعداد اقساط ابتداي دوره', 1, 12), (7573, 'pay', 'سقف پرداخت وام', 1, 13),
       (7573, 'FormulDesList', 'فرمول اقساط', 1, 14), (7573, 'AmountStart', 'مبلغ ابتداي دوره', 1, 15),
       (7573, 'EnAmountMaster', 'مبلغ کارفرما', 1, 16), (7573, 'ENAmountEmployee', 'مبلغ کارمند', 1, 17),
       (7577, 'GfName', 'گروه تفصیلی', 1, 13)
ON CONFLICT DO NOTHING;
