-- Saves a border crossing of the session's company: a new one (p_id 0 or null) under right 3265, a change
-- under 3266. The title is stored trimmed and required; the code is unique in the company, an empty code
-- too; the city is one of the company's places. p_version: the version of the border ('sal.border') its
-- window read; a stored border changed since is refused (SQLSTATE TV001). Returns the border's key.
DROP FUNCTION IF EXISTS Sal.SP_SaveBorder(integer, integer, varchar, varchar, integer, boolean);
CREATE OR REPLACE FUNCTION Sal.SP_SaveBorder(p_company integer, p_id integer, p_code varchar, p_name varchar,
                                             p_city integer, p_active boolean, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_name varchar := btrim(coalesce(p_name, ''));
    v_code varchar := coalesce(p_code, '');
    v_id integer := nullif(p_id, 0);
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Sal.SP_RequireSaleRight(p_company, CASE WHEN v_id IS NULL THEN 3265 ELSE 3266 END);
    IF v_id IS NOT NULL THEN
        PERFORM Main.SP_CheckRecordVersion('sal.border', p_company, ARRAY[v_id::text], p_version);
    END IF;
    IF v_name = '' THEN
        RAISE EXCEPTION 'لطفا عنوان مرز را وارد نماييد' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DefineBorder
                WHERE Company = p_company AND Code = v_code AND Id IS DISTINCT FROM v_id) THEN
        RAISE EXCEPTION 'کد مرز تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    -- The city is a place of the company's own geography.
    IF nullif(p_city, 0) IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM Tbl_Main_Geography WHERE Company = p_company AND Parent = p_city) THEN
        RAISE EXCEPTION 'شهر انتخابی یافت نشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF v_id IS NULL THEN
        INSERT INTO Sal.Tbl_DefineBorder (Company, Code, Name, RefCity, IsActive)
        VALUES (p_company, v_code, v_name, nullif(p_city, 0), coalesce(p_active, true))
        RETURNING Id INTO v_id;
    ELSE
        UPDATE Sal.Tbl_DefineBorder
           SET Code = v_code, Name = v_name, RefCity = nullif(p_city, 0), IsActive = coalesce(p_active, true)
         WHERE Company = p_company AND Id = v_id;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'مرز انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    RETURN v_id;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveBorder(integer, integer, varchar, varchar, integer, boolean, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveBorder(integer, integer, varchar, varchar, integer, boolean, bigint) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_SaveBorder IS
    'Saves a border crossing (rights 3265 new, 3266 change), code unique in the company. Called by TForm_Sal_DefineBorder (sales/export).';
