-- Why an asset of an acquisition may no longer be changed or deleted, null when nothing holds it: its
-- depreciation has been calculated, its document's voucher has been issued, or a later exit, change or
-- sale uses it. The same for every caller, with or without a window.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_AssetHeld(p_company integer, p_asset integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_name text;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    SELECT d.NameAsset INTO v_name FROM Tbl_Ass_DetailAsset d WHERE d.Company = p_company AND d.DRecNo = p_asset;
    IF EXISTS (SELECT 1 FROM Tbl_Ass_CalcThread t JOIN Tbl_Ass_CalcAsset c ON c.Company = t.Company AND c.RNThread = t.RecNo
                WHERE t.Company = p_company AND t.RefAsset = p_asset AND c.Ranking > 1) THEN
        RETURN format('برای دارایی "%s" استهلاک محاسبه شده است.', v_name);
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Ass_DetailAsset d JOIN Tbl_Ass_HeadAsset h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                WHERE d.Company = p_company AND d.DRecNo = p_asset AND h.AdvertNo > 0) THEN
        RETURN format('برای دارایی "%s" سند حسابداری صادر شده است.', v_name);
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Ass_DetailExport x WHERE x.Company = p_company AND x.RNAsset = p_asset)
       OR EXISTS (SELECT 1 FROM Tbl_Ass_DetailModify x WHERE x.Company = p_company AND x.RNAsset = p_asset)
       OR EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument s
                   WHERE s.Company = p_company AND s.KindOfService = 3 AND s.RNObject = p_asset) THEN
        RETURN format('دارایی "%s" در عملیات بعدی استفاده شده است.', v_name);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_AssetHeld(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_AssetHeld(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_AssetHeld IS
    'Why an acquired asset may not change (depreciation calculated, voucher issued, a later operation), null when free. Called by the acquisition and account saves and their windows.';
