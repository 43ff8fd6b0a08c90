-- Saves the consumption rules a user changed, and only those, in one transaction: p_changes is a jsonb
-- array of {"RecNo": key (0 for a new rule), "Old": the account the user saw (null for none), "RNMoein",
-- "Delete": true to remove} with, for a new rule, "RNKind", "RNCostCenter", "RNProject", "RNGroup",
-- "RNObject", "IndexLevel", "TypeWaster". A rule another user changed or removed since it was read refuses
-- the whole save ("اطلاعات توسط کاربر دیگری تغییر کرده است"), so no one's change is lost; a new rule that
-- exists already takes the account; a group rule on a group with sub-groups is refused. Rules nobody touched stay as they are. Needs right 1285 (held again by
-- the table's own right rule). Result: how many rules were written.
DROP FUNCTION IF EXISTS Clr.SP_SaveWasterMoein(integer, jsonb);
CREATE FUNCTION Clr.SP_SaveWasterMoein(p_company integer, p_changes jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_change record;
    v_count integer := 0;
    v_key integer;
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    PERFORM Clr.SP_RequireRight(1285);
    FOR v_change IN
        SELECT * FROM jsonb_to_recordset(coalesce(p_changes, '[]')) AS x(
            "RecNo" integer, "Old" integer, "RNMoein" integer, "Delete" boolean, "RNKind" integer,
            "RNCostCenter" integer, "RNProject" integer, "RNGroup" integer, "RNObject" integer,
            "IndexLevel" integer, "TypeWaster" integer)
        ORDER BY coalesce("RecNo", 0)
    LOOP
        IF coalesce(v_change."RecNo", 0) > 0 THEN
            IF coalesce(v_change."Delete", false) THEN
                DELETE FROM Tbl_Clr_WasterMoein w WHERE w.Company = v_actor.Company AND w.RecNo = v_change."RecNo"
                   AND w.RNMoein IS NOT DISTINCT FROM v_change."Old";
            ELSE
                UPDATE Tbl_Clr_WasterMoein w SET RNMoein = nullif(v_change."RNMoein", 0)
                 WHERE w.Company = v_actor.Company AND w.RecNo = v_change."RecNo"
                   AND w.RNMoein IS NOT DISTINCT FROM v_change."Old";
            END IF;
            IF NOT FOUND THEN
                RAISE EXCEPTION 'اطلاعات توسط کاربر دیگری تغییر کرده است' USING ERRCODE = 'serialization_failure';
            END IF;
        ELSIF NOT coalesce(v_change."Delete", false) THEN
            -- A group's rules reach its items through the leaf groups they belong to.
            IF coalesce(v_change."RNObject", 0) = 0 AND coalesce(v_change."RNGroup", 0) > 0 AND EXISTS (
                   SELECT 1 FROM Tbl_Clr_DefineGroupObject g
                    WHERE g.Company = v_actor.Company AND g.RNChild = v_change."RNGroup") THEN
                RAISE EXCEPTION 'برای شاخه انتخابی زیر شاخه معرفی شده است.' USING ERRCODE = 'check_violation';
            END IF;
            v_key := Main.Fun_TakeKeys(v_actor.Company, 'dbo', 'Tbl_Clr_WasterMoein');
            INSERT INTO Tbl_Clr_WasterMoein (RecNo, Company, RNKind, RNCostCenter, RNProject, RNGroup, RNObject,
                                             RNMoein, IndexLevel, TypeWaster)
            VALUES (v_key, v_actor.Company, v_change."RNKind", nullif(v_change."RNCostCenter", 0),
                    nullif(v_change."RNProject", 0), nullif(v_change."RNGroup", 0), nullif(v_change."RNObject", 0),
                    nullif(v_change."RNMoein", 0), v_change."IndexLevel", coalesce(v_change."TypeWaster", 0))
            ON CONFLICT (Company, TypeWaster, IndexLevel, RNKind, coalesce(RNCostCenter, 0), coalesce(RNProject, 0),
                         coalesce(RNGroup, 0), coalesce(RNObject, 0))
            DO UPDATE SET RNMoein = EXCLUDED.RNMoein;
        END IF;
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveWasterMoein(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveWasterMoein(integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveWasterMoein IS
    'Saves the consumption rules a user changed, refusing any another user changed since; the contract is in the file''s head. Called by the consumption accounts windows.';
