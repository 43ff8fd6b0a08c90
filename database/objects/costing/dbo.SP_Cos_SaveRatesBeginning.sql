-- Sets the opening rates of a station's product line: the one row of the line, made on its first save.
-- p_rates holds, in order, the opening inventory, the material rate, the direct variable and fixed wage
-- rates, the direct variable and fixed overhead rates and the indirect fixed and variable overhead rates;
-- a missing one is 0. Runs with the caller's rights (the table's: change of the line, 7177).
-- p_version: the version of the line's opening rates ('cos.openingrates') its window read; rates changed
-- since are refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Cos_SaveRatesBeginning(integer, integer, numeric[]);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveRatesBeginning(p_company integer, p_line integer, p_rates numeric[],
                                                        p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    r numeric[] := ARRAY(SELECT coalesce(p_rates[i], 0) FROM generate_series(1, 8) i);
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DefineObjectStation s WHERE s.Company = p_company AND s.RecNo = p_line)
    THEN
        RAISE EXCEPTION 'ردیف انتخاب شده وجود ندارد' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('cos.openingrates', p_company, ARRAY[p_line::text], p_version);
    INSERT INTO dbo.Tbl_Cos_RatesBeginningCourse AS t (Company, RefRecNo, Inventory, MaterialRates, DVariableWage,
                                                       DFixedWages, DVariableOverload, DFixedOverload,
                                                       IFixedOverload, IVariableOverload)
    VALUES (p_company, p_line, r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8])
    ON CONFLICT (Company, RefRecNo) DO UPDATE
       SET Inventory = EXCLUDED.Inventory, MaterialRates = EXCLUDED.MaterialRates,
           DVariableWage = EXCLUDED.DVariableWage, DFixedWages = EXCLUDED.DFixedWages,
           DVariableOverload = EXCLUDED.DVariableOverload, DFixedOverload = EXCLUDED.DFixedOverload,
           IFixedOverload = EXCLUDED.IFixedOverload, IVariableOverload = EXCLUDED.IVariableOverload;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_SaveRatesBeginning(integer, integer, numeric[], bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveRatesBeginning(integer, integer, numeric[], bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveRatesBeginning IS
    'Sets the opening rates of a station product line. Called by TForm_Cos_CostRateBeginning.';
