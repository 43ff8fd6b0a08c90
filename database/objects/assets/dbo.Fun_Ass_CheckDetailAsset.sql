-- Whether an asset not yet in use may be put into use at a date (right 3690): 0 it may; 1 it was bought
-- after that date; 2 its depreciation was computed; 3 a later exit or change uses it.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_CheckDetailAsset(p_asset integer, p_date text)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_receipt text;
BEGIN
    PERFORM Clr.SP_RequireRight(3690);
    SELECT d.ReceiptDate INTO v_receipt FROM Tbl_Ass_DetailAsset d WHERE d.Company = v_company AND d.DRecNo = p_asset;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'دارایی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF NOT dbo.Fun_Main_ValidSolarDate(p_date) THEN
        RAISE EXCEPTION '%', 'تاریخ بهره برداری را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_receipt > p_date THEN
        RETURN 1;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Ass_CalcAsset c JOIN Tbl_Ass_CalcThread t ON t.Company = c.Company AND t.RecNo = c.RNThread
                WHERE t.Company = v_company AND t.RefAsset = p_asset AND c.IndexKind = 11) THEN
        RETURN 2;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Ass_DetailExport x WHERE x.Company = v_company AND x.RNAsset = p_asset)
       OR EXISTS (SELECT 1 FROM Tbl_Ass_DetailModify m WHERE m.Company = v_company AND m.RNAsset = p_asset) THEN
        RETURN 3;
    END IF;
    RETURN 0;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_CheckDetailAsset(integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_CheckDetailAsset(integer, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_CheckDetailAsset IS
    'Why an asset may not be put into use at a date (0 when it may), under right 3690. Called by TForm_Ass_Exploit before the asset is saved again through its acquisition or establishment.';
