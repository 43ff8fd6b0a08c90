-- Stores an asset's barcode and technical details (the further-information window of acquisitions
-- and establishments), under the edit right of the asset's document kind. Descriptive only: no guard of
-- depreciation or later operations holds them. p_version: the version of the asset's document
-- ('ass.document') its window read; one changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Ass_SaveFurtherInfo(integer, text, text);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SaveFurtherInfo(p_asset integer, p_barcode text, p_technical text,
                                                     p_version bigint DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_kind integer;
    v_head integer;
BEGIN
    SELECT h.IndexDocument, h.RecNo INTO v_kind, v_head FROM Tbl_Ass_DetailAsset d
      JOIN Tbl_Ass_HeadAsset h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = v_company AND d.DRecNo = p_asset FOR UPDATE OF d;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'دارایی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Clr.SP_RequireRight(CASE WHEN v_kind = 3500 THEN 3525 ELSE (dbo.Fun_Ass_KindRights(v_kind)).RightEdit END);
    PERFORM Main.SP_CheckRecordVersion('ass.document', v_company, ARRAY[v_head::text], p_version);
    IF length(p_barcode) > 80 OR length(p_technical) > 500 THEN
        RAISE EXCEPTION '%', 'بارکد یا مشخصات فنی بلندتر از حد مجاز است.' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_Ass_DetailAsset d SET BarCode = nullif(btrim(p_barcode), ''), Technical = nullif(btrim(p_technical), '')
     WHERE d.Company = v_company AND d.DRecNo = p_asset;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SaveFurtherInfo(integer, text, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SaveFurtherInfo(integer, text, text, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SaveFurtherInfo IS
    'Stores the barcode and technical details of an asset under its document kind''s edit right. Called by TForm_Ass_FurtherInfo.';
