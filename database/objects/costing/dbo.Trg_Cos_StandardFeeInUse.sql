-- A period's raw-material rate that prices a direct component of a product some station makes in that
-- period stays, for every writer: the station's product would lose its material cost.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_StandardFeeInUse()
RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    v_use record;
BEGIN
    SELECT cc.NameCostCenter, o.NameObject INTO v_use
      FROM Gone_Rates f
      JOIN dbo.Tbl_Cos_DefineObjectStation s ON s.Company = f.Company AND s.RNPeriod = f.RNPeriod AND s.Stat = 1
      JOIN dbo.Tbl_Por_NewProductTree r ON r.Company = s.Company AND r.RNObject = s.RNProduct AND r.Parent = 0
                                       AND r.KindOfService = 1
      JOIN dbo.Tbl_Por_NewProductTree c ON c.Company = r.Company AND c.Parent = r.id AND c.RNObject = f.RNObject
      LEFT JOIN LATERAL (SELECT * FROM dbo.Tbl_Acc_DefineCostCenter cc WHERE cc.RecNo = s.RNStation OFFSET 0) cc
          ON cc.Company = s.Company
      LEFT JOIN LATERAL (SELECT * FROM dbo.Tbl_Clr_DefineObject o WHERE o.RecNo = s.RNProduct OFFSET 0) o
          ON o.Company = s.Company
     WHERE NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DeterminStandardFee k
                        WHERE k.Company = f.Company AND k.RNPeriod = f.RNPeriod AND k.RNObject = f.RNObject)
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'از اطلاعات مورد نظر در فرم تعریف محصولات و نیمه ساخته های ایستگاه % و محصول %استفاده شده',
            v_use.NameCostCenter, v_use.NameObject USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS Trg_Cos_StandardFeeInUse ON dbo.Tbl_Cos_DeterminStandardFee;
CREATE TRIGGER Trg_Cos_StandardFeeInUse AFTER DELETE ON dbo.Tbl_Cos_DeterminStandardFee
    REFERENCING OLD TABLE AS Gone_Rates FOR EACH STATEMENT EXECUTE FUNCTION dbo.Fun_Cos_StandardFeeInUse();

COMMENT ON FUNCTION dbo.Fun_Cos_StandardFeeInUse IS
    'Keeps a standard raw-material rate a station product uses. Fired by deletes of Tbl_Cos_DeterminStandardFee.';
COMMENT ON TRIGGER Trg_Cos_StandardFeeInUse ON dbo.Tbl_Cos_DeterminStandardFee IS
    'Refuses deleting a standard raw-material rate a station product uses.';
