-- The car sales pivot's two company settings, which the report took as fixed numbers: the item group whose
-- direct subgroups are the car groups (a car's group in the report), and the sale method of the spare-part
-- sales (their rows join the car invoices' in the report). Right 7516 writes them.
SELECT Main.SP_AddRights('[[7516, 7515, "تنظیمات گزارش تحلیلی", 4]]');

CREATE TABLE IF NOT EXISTS Car.Tbl_PivotSetting (
    Company integer NOT NULL PRIMARY KEY,
    RefCarGroup integer,
    RefSpareSaleMethod integer,
    FOREIGN KEY (Company, RefCarGroup) REFERENCES Tbl_Clr_DefineGroupObject (Company, RecNo),
    FOREIGN KEY (Company, RefSpareSaleMethod) REFERENCES Sal.Tbl_DefineSaleMethod (Company, RecNo),
    -- The car invoices' own sale methods are no spare-part sales.
    CHECK (RefSpareSaleMethod IS NULL OR RefSpareSaleMethod NOT IN (2, 3, 4))
);
COMMENT ON TABLE Car.Tbl_PivotSetting IS
    'The car sales pivot''s settings per company: the car groups'' parent item group and the spare-part sale method. Right 7516.';
GRANT SELECT, INSERT, UPDATE ON Car.Tbl_PivotSetting TO tarvanel_user;
SELECT Main.SP_ProtectTable('Car', 'Tbl_PivotSetting', 7516, 7516, 7516, 'Company', true);

INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (50, 'SellerCode', 'کد پیمانکار', 1, 10), (50, 'SellerName', 'نام پیمانکار', 1, 11)
ON CONFLICT DO NOTHING;
