-- Saves and deletes of one person's records of a form run one after the other (the duplicate date and the
-- work periods are checked against what is committed); with p_recgroup the record is locked, and one that
-- is not the person's record of this form, or is gone, is refused.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_LockFormRecord(p_company integer, p_form integer, p_person varchar,
                                                     p_recgroup integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_FormsObjectData:' || p_company || ':' || p_form),
                                  hashtext(coalesce(p_person, '')));
    IF p_recgroup IS NOT NULL THEN
        PERFORM 1 FROM Main.Tbl_FormsObjectData
          WHERE Company = p_company AND RefForm = p_form AND RecGroup = p_recgroup
            AND RefRecNo IS NOT DISTINCT FROM p_person
          FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'ردیف مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_LockFormRecord(integer, integer, varchar, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_LockFormRecord IS
    'Serialises the saves of a person''s form and locks the record changed. Called by the form record save and delete.';
