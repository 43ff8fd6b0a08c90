-- Saves a place: a new one (p_recno 0) under p_parent, right 3514, which must have no cost centres; an
-- existing one, right 3515, changes its name only and must be a leaf without cost centres, not the root.
-- The code is the parent's followed by the next number. p_version: the version of the place ('ass.place')
-- its window read; a stored place changed since is refused (SQLSTATE TV001). The result is the place's key.
DROP FUNCTION IF EXISTS dbo.SP_Ass_SavePlace(integer, integer, text);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SavePlace(p_recno integer, p_parent integer, p_name text,
                                                p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_parent Tbl_Ass_PlaceAsset;
    v_place Tbl_Ass_PlaceAsset;
    v_name text := btrim(coalesce(p_name, ''));
    v_len integer := (dbo.Fun_Ass_Settings(v_company)).LenPlace;
    v_frozen text;
BEGIN
    IF v_name = '' THEN
        RAISE EXCEPTION '%', 'عنوان را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM pg_advisory_xact_lock(v_company, hashtext('dbo.tbl_ass_placeasset'));
    IF coalesce(p_recno, 0) = 0 THEN
        PERFORM Clr.SP_RequireRight(3514);
        SELECT * INTO v_parent FROM Tbl_Ass_PlaceAsset p WHERE p.Company = v_company AND p.RecNo = p_parent;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'شاخه انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Ass_PlaceCostCenter l WHERE l.Company = v_company AND l.RNPlcAss = p_parent) THEN
            RAISE EXCEPTION '%', 'برای شاخه انتخابی مرکز مسئولیت معرفی شده است.' USING ERRCODE = 'check_violation';
        END IF;
        v_place.RecNo := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_PlaceAsset');
        INSERT INTO Tbl_Ass_PlaceAsset (Company, RecNo, Child, Code, Name, Router)
        VALUES (v_company, v_place.RecNo, v_parent.RecNo,
                dbo.Fun_Ass_NextCode(v_company, 'tbl_ass_placeasset', v_parent.Code,
                                     greatest(v_len - length(v_parent.Code), 0), 0),
                v_name, v_parent.Router || '{' || v_place.RecNo || '}');
        RETURN v_place.RecNo;
    END IF;
    PERFORM Clr.SP_RequireRight(3515);
    PERFORM 1 FROM Tbl_Ass_PlaceAsset p WHERE p.Company = v_company AND p.RecNo = p_recno FOR UPDATE;
    PERFORM Main.SP_CheckRecordVersion('ass.place', v_company, ARRAY[p_recno::text], p_version);
    v_frozen := dbo.Fun_Ass_PlaceFrozen(v_company, p_recno);
    IF v_frozen IS NOT NULL THEN
        RAISE EXCEPTION '%', v_frozen USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_Ass_PlaceAsset p SET Name = v_name WHERE p.Company = v_company AND p.RecNo = p_recno;
    RETURN p_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SavePlace(integer, integer, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SavePlace(integer, integer, text, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SavePlace IS
    'Saves a place of the company''s tree under rights 3514 and 3515. Called by the places window.';
