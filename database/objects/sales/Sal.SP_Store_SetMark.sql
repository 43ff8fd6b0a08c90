-- Marks (p_on) or unmarks a sale process (p_kind 1) or a warehouse (p_kind 2) of the session's company as
-- the shop's, under right 3175. Marking one already marked, or unmarking one that is not, does nothing.
CREATE OR REPLACE FUNCTION Sal.SP_Store_SetMark(p_company integer, p_kind integer, p_ref integer, p_on boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3175);
    IF p_kind IS NULL OR p_kind NOT IN (1, 2) THEN
        RAISE EXCEPTION 'invalid kind of shop mark: %', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT coalesce(p_on, false) THEN
        DELETE FROM Sal.Tbl_Store_DefaultInfo m
         WHERE m.Company = v_company AND m.IndexTypeProccess = p_kind
           AND (CASE WHEN p_kind = 1 THEN m.RefProccess ELSE m.RefCellar END) = p_ref;
        RETURN;
    END IF;
    IF p_kind = 1 AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineProcess p WHERE p.Company = v_company AND p.RecNo = p_ref) THEN
        RAISE EXCEPTION 'فرآیند انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF p_kind = 2 AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar c WHERE c.Company = v_company AND c.RecNo = p_ref) THEN
        RAISE EXCEPTION 'انبار انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_Store_DefaultInfo m
                WHERE m.Company = v_company
                  AND (CASE WHEN p_kind = 1 THEN m.RefProccess ELSE m.RefCellar END) = p_ref) THEN
        RETURN;
    END IF;
    INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, RefProccess, RefCellar)
    VALUES (v_company, Main.Fun_TakeKeys(v_company, 'Sal', 'Tbl_Store_DefaultInfo', 1), p_kind,
            CASE WHEN p_kind = 1 THEN p_ref END, CASE WHEN p_kind = 2 THEN p_ref END)
    ON CONFLICT DO NOTHING;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_SetMark(integer, integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_SetMark(integer, integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_SetMark IS
    'Marks or unmarks a shop process (kind 1) or shop warehouse (kind 2) of the session''s company (right 3175). Called by the shop settings window (TfmCustomerFind).';
