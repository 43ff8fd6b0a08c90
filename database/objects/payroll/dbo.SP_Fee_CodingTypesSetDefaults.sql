-- Gives a company without coding types the plain codings a personnel file usually needs, with the
-- values that are the same everywhere (degrees, kinds of employment); the rest the company fills in.
-- Only a company with no type at all gets them, so a second run or a run beside a user's own types
-- changes nothing. Each type and value goes through the coding saves, so their rules and right 761 hold.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_CodingTypesSetDefaults(p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_type record;
    v_id integer;
    v_value text;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 761);
    PERFORM pg_advisory_xact_lock(hashtext('Main.Tbl_CodingTypes'), p_company);
    IF EXISTS (SELECT 1 FROM Main.Tbl_CodingTypes WHERE ctSystem = p_company) THEN
        RAISE EXCEPTION 'انواع کدینگ این شرکت تعریف شده است؛ مقادیر پیش فرض فقط برای فهرست خالی ایجاد می شود.'
            USING ERRCODE = 'restrict_violation';
    END IF;
    -- The advisory lock above is the one Main.SP_SaveCodingType takes, and it is held to the end of the
    -- transaction, so no type of the company can slip in between the check and these saves.
    FOR v_type IN
        SELECT * FROM (VALUES
            (1, 'مدرک تحصیلی', ARRAY['زیر دیپلم', 'دیپلم', 'کاردانی', 'کارشناسی', 'کارشناسی ارشد', 'دکترا']),
            (2, 'رشته تحصیلی', ARRAY[]::text[]),
            (3, 'نوع استخدام', ARRAY['رسمی', 'پیمانی', 'قراردادی', 'ساعتی']),
            (4, 'گروه بیمه ای', ARRAY[]::text[]),
            (5, 'محل خدمت', ARRAY[]::text[]),
            (6, 'پست سازمانی', ARRAY[]::text[])) AS t (ord, title, codings)
         ORDER BY ord
    LOOP
        v_id := Main.SP_SaveCodingType(p_company, NULL, v_type.title, 0, 0, NULL);
        FOREACH v_value IN ARRAY v_type.codings LOOP
            PERFORM Main.SP_SaveCoding(p_company, NULL, v_id, NULL, v_value, NULL, NULL);
        END LOOP;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_CodingTypesSetDefaults(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_CodingTypesSetDefaults(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_CodingTypesSetDefaults IS
    'Gives a company with no coding types the default plain codings and their common values (right 761); refused once the company has a type. Called by the coding window''s «مقادير پيش فرض».';
