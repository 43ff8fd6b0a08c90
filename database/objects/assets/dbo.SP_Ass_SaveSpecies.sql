-- Saves a kind or group of the asset tree with its accounts, all or nothing. A new node (p_recno 0) is a
-- kind (p_parent 0) or a group under p_parent, right 3510; an existing one, right 3511, keeps its place
-- and code. A group needs a rule and a node with a rule gets no children; the rule of a group an asset
-- uses does not change. p_accounts are the 33 slots (null or fewer: empty); a group saved without a rule
-- keeps its stored rule and loses its accounts row. p_version: the version of the node ('ass.species', its
-- accounts included) its window read; a stored node changed since is refused (SQLSTATE TV001). The result
-- is the node's key.
DROP FUNCTION IF EXISTS dbo.SP_Ass_SaveSpecies(integer, integer, text, integer, integer[]);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SaveSpecies(p_recno integer, p_parent integer, p_name text, p_rndep integer,
                                                 p_accounts integer[], p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_node Tbl_Ass_SpeciesAsset;
    v_parent Tbl_Ass_SpeciesAsset;
    v_name text := btrim(coalesce(p_name, ''));
BEGIN
    IF v_name = '' THEN
        RAISE EXCEPTION '%', 'عنوان را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM pg_advisory_xact_lock(v_company, hashtext('dbo.tbl_ass_speciesasset'));
    IF coalesce(p_recno, 0) = 0 THEN
        PERFORM Clr.SP_RequireRight(3510);
        v_node.RecNo := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_SpeciesAsset');
        IF coalesce(p_parent, 0) = 0 THEN
            v_node.Child := 0;
            v_node.Kind := 1;
            v_node.Router := '{' || v_node.RecNo || '}';
            v_node.Code := dbo.Fun_Ass_NextCode(v_company, 'tbl_ass_speciesasset', '', (dbo.Fun_Ass_Settings(v_company)).LenSpecies, 0);
        ELSE
            SELECT * INTO v_parent FROM Tbl_Ass_SpeciesAsset s WHERE s.Company = v_company AND s.RecNo = p_parent FOR UPDATE;
            IF NOT FOUND THEN
                RAISE EXCEPTION '%', 'شاخه انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
            END IF;
            IF v_parent.RNDep IS NOT NULL THEN
                RAISE EXCEPTION '%', 'امکان اضافه کردن زیر شاخه به گروه وجود ندارد.' USING ERRCODE = 'check_violation';
            END IF;
            IF p_rndep IS NULL THEN
                RAISE EXCEPTION '%', 'قانون استهلاک را وارد کنید.' USING ERRCODE = 'check_violation';
            END IF;
            v_node.Child := v_parent.RecNo;
            v_node.Kind := 2;
            v_node.Router := coalesce(v_parent.Router, '{' || v_parent.RecNo || '}') || '{' || v_node.RecNo || '}';
            v_node.Code := dbo.Fun_Ass_NextCode(v_company, 'tbl_ass_speciesasset', v_parent.Code,
                                                (dbo.Fun_Ass_Settings(v_company)).LenSpecies, 0);
        END IF;
        v_node.RefParent := substring(v_node.Router FROM '^\{([0-9]+)\}')::integer;
        INSERT INTO Tbl_Ass_SpeciesAsset (Company, RecNo, Child, Code, Name, Router, Kind, RNDep, RefParent)
        VALUES (v_company, v_node.RecNo, v_node.Child, v_node.Code, v_name, v_node.Router, v_node.Kind,
                p_rndep, v_node.RefParent);
    ELSE
        PERFORM Clr.SP_RequireRight(3511);
        SELECT * INTO v_node FROM Tbl_Ass_SpeciesAsset s WHERE s.Company = v_company AND s.RecNo = p_recno FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'شاخه انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        -- Its accounts are replaced by those sent: the node as its window read it, or nothing.
        PERFORM Main.SP_CheckRecordVersion('ass.species', v_company, ARRAY[p_recno::text], p_version);
        IF p_rndep IS NOT NULL AND p_rndep IS DISTINCT FROM v_node.RNDep THEN
            IF EXISTS (SELECT 1 FROM Tbl_Ass_AssetModify m WHERE m.Company = v_company AND m.RNGroup = v_node.RecNo) THEN
                RAISE EXCEPTION '%', 'از این رکورد در معرفی دارایی ثابت استفاده شده است.' USING ERRCODE = 'check_violation';
            END IF;
            IF EXISTS (SELECT 1 FROM Tbl_Ass_SpeciesAsset s WHERE s.Company = v_company AND s.Child = v_node.RecNo) THEN
                RAISE EXCEPTION '%', 'آیتم انتخابی دارای زیر شاخه می باشد.' USING ERRCODE = 'check_violation';
            END IF;
        END IF;
        UPDATE Tbl_Ass_SpeciesAsset s SET Name = v_name, RNDep = coalesce(p_rndep, s.RNDep)
         WHERE s.Company = v_company AND s.RecNo = v_node.RecNo;
    END IF;

    DELETE FROM Tbl_Ass_SpeciesMoein m WHERE m.Company = v_company AND m.RecNo = v_node.RecNo;
    IF NOT (v_node.Kind = 2 AND p_rndep IS NULL) AND p_accounts IS NOT NULL THEN
        INSERT INTO Tbl_Ass_SpeciesMoein (Company, RecNo, Slot, RNMoein)
        SELECT v_company, v_node.RecNo, u.Slot, u.RNMoein
          FROM unnest(p_accounts) WITH ORDINALITY AS u(RNMoein, Slot)
         WHERE u.Slot <= 33 AND u.RNMoein IS NOT NULL;
    END IF;
    RETURN v_node.RecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SaveSpecies(integer, integer, text, integer, integer[], bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SaveSpecies(integer, integer, text, integer, integer[], bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SaveSpecies IS
    'Saves a node of the asset kinds tree with its accounts, all or nothing, under rights 3510 and 3511. Called by the kinds window.';
