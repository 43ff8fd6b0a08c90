-- Why a place may not be renamed or deleted, null when it may: the root, a place with places under it,
-- a place with cost centres.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_PlaceFrozen(p_company integer, p_place integer)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE
        WHEN NOT EXISTS (SELECT 1 FROM Tbl_Ass_PlaceAsset p WHERE p.Company = p_company AND p.RecNo = p_place AND p.Child <> 0)
            THEN 'این محل قابل تغییر نیست.'
        WHEN EXISTS (SELECT 1 FROM Tbl_Ass_PlaceAsset p WHERE p.Company = p_company AND p.Child = p_place)
            THEN 'برای رکورد انتخابی زیر شاخه معرفی شده است.'
        WHEN EXISTS (SELECT 1 FROM Tbl_Ass_PlaceCostCenter l WHERE l.Company = p_company AND l.RNPlcAss = p_place)
            THEN 'برای رکورد انتخابی مرکز مسئولیت معرفی شده است.'
    END
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_PlaceFrozen(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Ass_PlaceFrozen IS
    'Why a place may not change or go. Called by dbo.SP_Ass_SavePlace and dbo.SP_Ass_DeletePlace.';
