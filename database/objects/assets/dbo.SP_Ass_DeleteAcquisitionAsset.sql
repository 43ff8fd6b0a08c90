-- Deletes one asset of an acquisition line with its state rows (which frees its plaques), threads and
-- calculation rows; the line goes with its last asset, else its count drops by one. The kind's delete
-- right; an asset that depreciation, a voucher or a later operation holds stays.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_DeleteAcquisitionAsset(p_asset integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_head Tbl_Ass_HeadAsset;
BEGIN
    v_head := dbo.Fun_Ass_AcquiredAssetLine(v_company, p_asset, 'delete', true);
    DELETE FROM Tbl_Ass_CalcThread t WHERE t.Company = v_company AND t.RefAsset = p_asset;
    DELETE FROM Tbl_Ass_AssetModify m WHERE m.Company = v_company AND m.RefRecNo = p_asset;
    DELETE FROM Tbl_Ass_DetailAsset d WHERE d.Company = v_company AND d.DRecNo = p_asset;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Ass_DetailAsset d WHERE d.Company = v_company AND d.RefRecNo = v_head.RecNo) THEN
        DELETE FROM Tbl_Ass_HeadAsset h WHERE h.Company = v_company AND h.RecNo = v_head.RecNo;
    ELSE
        UPDATE Tbl_Ass_HeadAsset h SET Qty = greatest(h.Qty - 1, 1) WHERE h.Company = v_company AND h.RecNo = v_head.RecNo;
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_DeleteAcquisitionAsset(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_DeleteAcquisitionAsset(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_DeleteAcquisitionAsset IS
    'Deletes an acquired asset with its state rows, threads and calculation rows under the kind''s delete right. Called by the acquisition window.';
