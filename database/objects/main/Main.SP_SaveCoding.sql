-- Saves a coding of a plain coding type of the company. p_id null makes a new one (right 761) with a key
-- from its sequence, and an empty code becomes the type's greatest plus one; otherwise that coding is
-- changed (762). The title is given, the code is unique in its type, the range bounds are whole numbers,
-- the lower not above the upper; a coding a record or a score table stores keeps its code and range. A
-- change is of the coding as its window read it: p_version is the record version of 'main.coding' it read
-- (Main.Fun_RecordVersion), refused when the coding changed since. Saves of one type's codings run one
-- after the other. Returns the coding's key.
DROP FUNCTION IF EXISTS Main.SP_SaveCoding(integer, integer, integer, integer, text, text, text);
CREATE OR REPLACE FUNCTION Main.SP_SaveCoding(p_company integer, p_id integer, p_type integer, p_code integer,
                                             p_title text, p_from text, p_to text, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_title text := btrim(coalesce(p_title, ''));
    v_from text := nullif(btrim(coalesce(p_from, '')), '');
    v_to text := nullif(btrim(coalesce(p_to, '')), '');
    v_code integer := p_code;
    v_id integer := p_id;
    v_old record;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN p_id IS NULL THEN 761 ELSE 762 END);
    IF NOT EXISTS (SELECT 1 FROM Main.Tbl_CodingTypes WHERE ID = p_type AND ctSystem = p_company AND ctType = 0) THEN
        RAISE EXCEPTION 'نوع کدینگ مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_title = '' THEN
        RAISE EXCEPTION 'لطفا عنوان را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF length(v_title) > 200 THEN
        RAISE EXCEPTION 'عنوان حداکثر 200 حرف است.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_code IS NOT NULL AND v_code < 0 THEN
        RAISE EXCEPTION 'ترتيب نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_from !~ '^[0-9]{1,15}$' OR v_to !~ '^[0-9]{1,15}$' THEN
        RAISE EXCEPTION 'حدود بازه باید عدد باشد.' USING ERRCODE = 'check_violation';
    ELSIF v_from::bigint > v_to::bigint THEN
        RAISE EXCEPTION 'ابتدای بازه از انتهای آن بزرگتر است.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Main.Tbl_Codings'), p_type);
    IF p_id IS NOT NULL THEN
        SELECT * INTO v_old FROM Main.Tbl_Codings WHERE ID = p_id AND Company = p_company AND cType = p_type FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'کدینگ مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('main.coding', p_company, ARRAY[p_id::text], p_version);
        v_code := coalesce(v_code, v_old.cCode);
        IF v_old.cCode IS DISTINCT FROM v_code OR v_old.cField1 IS DISTINCT FROM v_from
           OR v_old.cField2 IS DISTINCT FROM v_to THEN
            IF Main.Fun_CodingInScoreTable(p_company, p_id) THEN
                RAISE EXCEPTION 'آیتم انتخابی در جدول امتیازات استفاده شده است و ترتيب و بازه آن قابل تغییر نمی باشد'
                    USING ERRCODE = 'restrict_violation';
            END IF;
            IF Main.Fun_CodingInUse(p_company, p_id) THEN
                RAISE EXCEPTION 'آیتم انتخابی در پرونده استفاده شده است و ترتيب و بازه آن قابل تغییر نمی باشد'
                    USING ERRCODE = 'restrict_violation';
            END IF;
        END IF;
    END IF;
    IF v_code IS NULL THEN
        SELECT coalesce(max(cCode), 0) + 1 INTO v_code FROM Main.Tbl_Codings WHERE Company = p_company AND cType = p_type;
    ELSIF EXISTS (SELECT 1 FROM Main.Tbl_Codings WHERE Company = p_company AND cType = p_type AND cCode = v_code
                     AND ID IS DISTINCT FROM p_id) THEN
        RAISE EXCEPTION 'ترتيب تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    IF p_id IS NULL THEN
        LOOP
            v_id := nextval('Main.Seq_Codings');
            EXIT WHEN NOT EXISTS (SELECT 1 FROM Main.Tbl_Codings WHERE ID = v_id);
        END LOOP;
        INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle, cField1, cField2)
        VALUES (v_id, p_company, p_type, v_code, v_title, v_from, v_to);
    ELSE
        UPDATE Main.Tbl_Codings SET cCode = v_code, cTitle = v_title, cField1 = v_from, cField2 = v_to WHERE ID = p_id;
    END IF;
    RETURN v_id;
END $$;
REVOKE ALL ON FUNCTION Main.SP_SaveCoding(integer, integer, integer, integer, text, text, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_SaveCoding(integer, integer, integer, integer, text, text, text, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_SaveCoding IS
    'Saves a coding of a plain coding type of the company (new 761, edit 762): a code unique in its type (the next one when empty), a whole-number range, code and range kept while a record or a score table stores it. Returns its key. Called by the coding window.';
