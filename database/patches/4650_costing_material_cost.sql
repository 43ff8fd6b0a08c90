-- The material cost of a station's products of a period, kept per station and period with the cost of
-- one unit of each ticked product; and the rights of the two windows that had none: the material cost
-- window and the transfer of costing's rates into the warehouse's rates.

SELECT Main.SP_AddRights('[[7460, 7095, "تعيين هزينه مواد محصول", null], [7461, 7460, "ثبت", 5],
    [7462, 7460, "حذف", 4], [7463, 1286, "انتقال نرخ از سيستم بهاي تمام شده", null]]');

-- One determination per station and period (a second save replaces its products).
CREATE TABLE IF NOT EXISTS dbo.Tbl_Cos_HeadDeterminProFee (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    FiscalYear varchar(10) NOT NULL,
    RNStation integer NOT NULL,
    RNGroupFormal integer,
    RNPeriod integer NOT NULL,
    StateCost smallint NOT NULL DEFAULT 0 CHECK (StateCost IN (0, 1)),
    PRIMARY KEY (RecNo, Company),
    UNIQUE (Company, RNStation, RNPeriod)
);
-- ProductFee is the material cost of one unit of the product by its method; PreductionPro the forecast
-- quantity it was costed for (the weight when a semi-finished item is costed at more than one station).
CREATE TABLE IF NOT EXISTS dbo.Tbl_Cos_DetailDeterminProFee (
    Company integer NOT NULL,
    RefRecno integer NOT NULL,
    RNProduct integer NOT NULL,
    MethodsCode integer NOT NULL DEFAULT 0,
    KindOfService smallint NOT NULL DEFAULT 1,
    PreductionPro numeric(19,4),
    ProductFee numeric(19,4) NOT NULL,
    PRIMARY KEY (Company, RefRecno, RNProduct, MethodsCode, KindOfService),
    FOREIGN KEY (RefRecno, Company) REFERENCES dbo.Tbl_Cos_HeadDeterminProFee (RecNo, Company) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Cos_DetailDeterminProFee_Product
    ON dbo.Tbl_Cos_DetailDeterminProFee (Company, RNProduct);
GRANT SELECT ON dbo.Tbl_Cos_HeadDeterminProFee, dbo.Tbl_Cos_DetailDeterminProFee TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_Cos_HeadDeterminProFee', 'Tbl_Cos_DetailDeterminProFee']) AS t;
COMMENT ON TABLE dbo.Tbl_Cos_HeadDeterminProFee IS
    'A station''s material cost determination of a period. Written only by dbo.SP_Cos_SaveDeterminProFee and dbo.SP_Cos_DeleteDeterminProFee.';
COMMENT ON TABLE dbo.Tbl_Cos_DetailDeterminProFee IS
    'The material cost of one unit of each ticked product of a determination. Written only by dbo.SP_Cos_SaveDeterminProFee.';
