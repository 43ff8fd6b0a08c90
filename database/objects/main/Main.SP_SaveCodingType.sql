-- Saves a coding type of the company (ctSystem): a plain coding (p_type 0) or a process of kind form (1).
-- p_id null makes a new one (right 761) with a key from its sequence; otherwise that type is changed (762).
-- The title is given and, blanks aside, no other type of the company has it; a type that has codings or
-- form items keeps its kind and its related item. A process keeps its icon (a picture file of up to 1 MB,
-- shown by its item of the payroll menu) unless p_icon gives another. A change is of the type as its window
-- read it: p_version is the record version of 'main.codingtype' it read, refused when the type changed
-- since. Saves of one company's types run one after the other. Returns the type's key.
DROP FUNCTION IF EXISTS Main.SP_SaveCodingType(integer, integer, text, integer, integer, integer, bytea);
CREATE OR REPLACE FUNCTION Main.SP_SaveCodingType(p_company integer, p_id integer, p_title text, p_type integer,
                                                 p_standalone integer, p_related integer,
                                                 p_icon bytea DEFAULT NULL, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_title text := btrim(coalesce(p_title, ''));
    v_old record;
    v_id integer := p_id;
    v_related integer := nullif(p_related, 0);
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN p_id IS NULL THEN 761 ELSE 762 END);
    IF v_title = '' THEN
        RAISE EXCEPTION 'لطفا عنوان را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF length(v_title) > 100 THEN
        RAISE EXCEPTION 'عنوان حداکثر 100 حرف است.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_type IS NULL OR p_type NOT IN (0, 1) THEN
        RAISE EXCEPTION 'نوع کدینگ نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_related IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster
                                              WHERE Company = p_company AND BehoofCode = v_related) THEN
        RAISE EXCEPTION 'عامل مرتبط وجود ندارد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF octet_length(p_icon) > 1048576 THEN
        RAISE EXCEPTION 'حجم آیکون بیش از 1 مگابایت است.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Main.Tbl_CodingTypes'), p_company);
    IF p_id IS NOT NULL THEN
        SELECT * INTO v_old FROM Main.Tbl_CodingTypes WHERE ID = p_id AND ctSystem = p_company FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'نوع کدینگ مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('main.codingtype', p_company, ARRAY[p_id::text], p_version);
        IF (coalesce(v_old.ctType, 0) <> p_type OR v_old.ctRelated IS DISTINCT FROM v_related)
           AND Main.Fun_CodingTypeInUse(p_company, p_id) THEN
            RAISE EXCEPTION 'رکورد انتخابی دارای آیتم می باشد و نوع و عامل مرتبط آن قابل تغییر نمی باشد'
                USING ERRCODE = 'restrict_violation';
        END IF;
    END IF;
    IF EXISTS (SELECT 1 FROM Main.Tbl_CodingTypes
                WHERE ctSystem = p_company AND replace(ctTitle, ' ', '') = replace(v_title, ' ', '')
                  AND ID IS DISTINCT FROM p_id) THEN
        RAISE EXCEPTION 'عنوان تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    IF p_id IS NULL THEN
        LOOP
            v_id := nextval('Main.Seq_CodingTypes');
            EXIT WHEN NOT EXISTS (SELECT 1 FROM Main.Tbl_CodingTypes WHERE ID = v_id);
        END LOOP;
        INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType, ctStandalone, ctRelated, ctIcon)
        VALUES (v_id, v_title, p_company, p_type, CASE WHEN p_type = 1 THEN coalesce(p_standalone, 0) ELSE 0 END,
                v_related, CASE WHEN p_type = 1 THEN p_icon END);
    ELSE
        UPDATE Main.Tbl_CodingTypes
           SET ctTitle = v_title, ctType = p_type,
               ctStandalone = CASE WHEN p_type = 1 THEN coalesce(p_standalone, 0) ELSE 0 END, ctRelated = v_related,
               ctIcon = CASE WHEN p_type = 1 THEN coalesce(p_icon, ctIcon) END
         WHERE ID = p_id;
    END IF;
    RETURN v_id;
END $$;
REVOKE ALL ON FUNCTION Main.SP_SaveCodingType(integer, integer, text, integer, integer, integer, bytea, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_SaveCodingType(integer, integer, text, integer, integer, integer, bytea, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_SaveCodingType IS
    'Saves a coding type of the company (new 761, edit 762): a title unique blanks aside, the kind and related item kept while it has codings or form items, a process''s icon kept unless another is given. Returns its key. Called by the coding window.';
