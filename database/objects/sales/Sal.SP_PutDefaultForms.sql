-- The forms of warehouse kinds of the session's company, which sale processes chain like sale forms. With
-- p_kinds null: the default forms of the kinds 1124, 1044, 1130 and 1122 that the company defines, added
-- (code and kind the kind number) or renamed after the kind, for any user of the company who opens a list
-- of sale forms: they only follow the warehouse kinds. With p_kinds: the settings' forms of those kinds
-- (right 28), each added once, numbered after the company's highest numeric form code to SalLenForm
-- digits; a kind the company lacks or that has its form is passed over. Returns the number of forms added.
CREATE OR REPLACE FUNCTION Sal.SP_PutDefaultForms(p_company integer, p_kinds integer[] DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_kind record;
    v_code text;
    v_length integer;
    v_added integer := 0;
BEGIN
    IF p_kinds IS NOT NULL THEN
        PERFORM Main.Fun_RequireRight(v_company, 28);
    END IF;
    PERFORM Sal.Fun_FormLock(v_company);
    v_length := coalesce((SELECT SalLenForm FROM Main.Tbl_SystemManager WHERE Company = v_company), 3);
    -- The right asked above is this write's, not the forms' add and edit rights.
    PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_defineform', true);
    FOR v_kind IN
        SELECT DISTINCT ON (d.IndexKind) d.IndexKind, d.NameKind, f.RecNo, f.FormName, o.Ordinal
          FROM unnest(coalesce(p_kinds, ARRAY[1124, 1044, 1130, 1122])) WITH ORDINALITY AS o(Kind, Ordinal)
          JOIN Tbl_Clr_SetupDocuments d ON d.Company = v_company AND d.IndexKind = o.Kind
          LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = v_company AND f.IndexKind = d.IndexKind
         WHERE d.IndexKind BETWEEN 1000 AND 1160
         ORDER BY d.IndexKind, o.Ordinal
    LOOP
        IF v_kind.RecNo IS NOT NULL THEN
            IF p_kinds IS NULL AND v_kind.FormName IS DISTINCT FROM v_kind.NameKind THEN
                UPDATE Sal.Tbl_DefineForm SET FormName = v_kind.NameKind
                 WHERE Company = v_company AND RecNo = v_kind.RecNo;
            END IF;
            CONTINUE;
        END IF;
        IF p_kinds IS NULL THEN
            v_code := v_kind.IndexKind::text;
        ELSE
            v_code := lpad((coalesce((SELECT max(FormCode::bigint) FROM Sal.Tbl_DefineForm
                                        WHERE Company = v_company AND FormCode ~ '^[0-9]{1,18}$'), 0) + 1)::text,
                           v_length, '0');
        END IF;
        -- A warehouse kind's form moves quantities: it shows no rates unless its structure asks for them.
        INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, IndexKind, FormCode, FormName, IsActive, ExternalSale,
                                        DefaultService, Amount)
        VALUES (v_company, Main.Fun_TakeKeys(v_company, 'Sal', 'Tbl_DefineForm'), v_kind.IndexKind, v_code,
                v_kind.NameKind, 1, CASE WHEN p_kinds IS NULL THEN 0 ELSE 1 END, 1, 0)
        ON CONFLICT DO NOTHING;
        -- A code already taken by another form leaves the kind without its form rather than the list closed.
        IF FOUND THEN
            v_added := v_added + 1;
        END IF;
    END LOOP;
    PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_defineform', false);
    RETURN v_added;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_PutDefaultForms(integer, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_PutDefaultForms(integer, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_PutDefaultForms IS
    'Adds or renames the forms of warehouse kinds (the default forms for any user of the company, the settings'' under right 28). Called by the sale-form window and the settings window.';
