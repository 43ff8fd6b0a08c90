-- Stores a rule's access kind, transfer state and change-after-send mark. The state must be one the form
-- offers (Rep.Fun_AccessStatuses; empty for none). On the reference server only, right 4030.
CREATE OR REPLACE FUNCTION Rep.SP_CheckAccessServer(p_company integer, p_recno integer, p_server integer,
                                                    p_access text, p_status text, p_status_row text,
                                                    p_code text, p_change integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Rep.Fun_AccessRulesCompany(p_company, true);
    v_access integer;
    v_row integer := coalesce(nullif(btrim(p_status_row), ''), '1')::integer;
    v_status integer;
BEGIN
    IF coalesce(btrim(p_access), '') !~ '^[0-6]?$' OR coalesce(btrim(p_status_row), '') !~ '^[0-9]{0,3}$'
       OR coalesce(btrim(p_status), '') !~ '^[0-9]{0,3}$' OR p_change IS NULL OR p_change NOT IN (0, 1) THEN
        RAISE EXCEPTION '%', 'نوع دسترسی یا وضعیت انتقال نادرست است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_access := coalesce(nullif(btrim(p_access), ''), '0')::integer;
    SELECT s.Code INTO v_status FROM Rep.Fun_AccessStatuses(p_code) s WHERE s.RowNo = v_row;
    IF NOT FOUND OR v_status <> coalesce(nullif(btrim(p_status), ''), '0')::integer THEN
        RAISE EXCEPTION '%', 'وضعیت انتقال برای این فرم مجاز نیست' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    UPDATE Rep.Tbl_DefineAcceessServer r
       SET AccessType = v_access, FormType = v_status, RowFormType = v_row, ChangeSend = p_change
     WHERE r.Company = v_company AND r.RecNo = p_recno AND r.RefRecNo = p_server AND r.Code = p_code;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'قانون دسترسی انتخابی یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_CheckAccessServer(integer, integer, integer, text, text, text, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_CheckAccessServer(integer, integer, integer, text, text, text, text, integer)
    TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_CheckAccessServer IS
    'Stores one server-access rule''s access kind, transfer state and change-after-send mark. Called by the server-access window.';
