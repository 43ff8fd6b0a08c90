-- The acquisition line (kinds 3501-3504) of an asset of the company, locked for the caller's change;
-- raises when there is none, or when the session user lacks the kind's right chosen (dbo.Fun_Ass_KindRights:
-- 'edit', 'delete', 'account' or 'amounts'), or when something holds the asset (p_free: dbo.Fun_Ass_AssetHeld).
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_AcquiredAssetLine(p_company integer, p_asset integer, p_right text, p_free boolean)
RETURNS Tbl_Ass_HeadAsset LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_head Tbl_Ass_HeadAsset;
    v_rights record;
    v_held text;
BEGIN
    SELECT h.* INTO v_head FROM Tbl_Ass_HeadAsset h
      JOIN Tbl_Ass_DetailAsset d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
     WHERE d.Company = p_company AND d.DRecNo = p_asset AND h.IndexDocument BETWEEN 3501 AND 3504
       FOR UPDATE OF h;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'دارایی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    v_rights := dbo.Fun_Ass_KindRights(v_head.IndexDocument);
    PERFORM Clr.SP_RequireRight(CASE p_right WHEN 'edit' THEN v_rights.RightEdit WHEN 'delete' THEN v_rights.RightDelete
                                             WHEN 'account' THEN v_rights.RightAccount WHEN 'amounts' THEN v_rights.RightAmounts END);
    IF p_free THEN
        v_held := dbo.Fun_Ass_AssetHeld(p_company, p_asset);
        IF v_held IS NOT NULL THEN
            RAISE EXCEPTION '%', v_held USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN v_head;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_AcquiredAssetLine(integer, integer, text, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Ass_AcquiredAssetLine IS
    'The locked acquisition line of an asset after the kind''s right and the holds are checked. Called by the acquisition delete and account functions.';
