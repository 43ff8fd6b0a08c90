-- Saves the item list of a period's tag for one physical place (right 1293): the place's warehouse must be
-- one of the period's method; rows kept keep their key and counts, new ones come without a number, items no
-- longer listed go; the tag's settlement is cleared. An empty list removes the tag with its rows. Refused
-- once the tag has numbers or counts. p_version: the version of the place's tag ('clr.supplytag') its
-- window read, null where it read none; a tag changed or made since is refused (SQLSTATE TV001). Returns the
-- tag's RecNo (0 when none is left).
DROP FUNCTION IF EXISTS Clr.SP_SaveSupplyTag(integer, integer, integer[], integer);
DROP FUNCTION IF EXISTS Clr.SP_SaveSupplyTag(integer, integer, integer[], integer, bigint);
CREATE FUNCTION Clr.SP_SaveSupplyTag(p_period integer, p_physical integer, p_objects integer[],
                                     p_company integer DEFAULT NULL, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_period Tbl_Clr_PeriodInventory%ROWTYPE;
    v_cellar integer;
    v_name text;
    v_header integer;
    v_count integer;
    v_key integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1293);
    SELECT * INTO v_period FROM Tbl_Clr_PeriodInventory p WHERE p.Company = v_company AND p.RecNo = p_period;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'دوره انبارگردانی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT c.RecNo, c.NameCellar INTO v_cellar, v_name
      FROM Tbl_Clr_PhysicalPlace f
      JOIN Tbl_Clr_DefineCellar c ON c.Company = f.Company AND c.RecNo = f.RNCellar
      JOIN Tbl_Clr_SelectCellar s ON s.Company = c.Company AND s.RNCellar = c.RecNo AND s.RefRecNo = v_period.RNMethod
     WHERE f.Company = v_company AND f.RecNo = p_physical;
    IF v_cellar IS NULL THEN
        RAISE EXCEPTION 'انبار به روش انبارگردانی دوره تخصیص داده نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(coalesce(p_objects, '{}')) o(RecNo)
                WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject d WHERE d.Company = v_company AND d.RecNo = o.RecNo)) THEN
        RAISE EXCEPTION 'کالای انتخابی یافت نشد.' USING ERRCODE = 'check_violation';
    END IF;

    PERFORM pg_advisory_xact_lock(v_company, hashtext('tbl_clr_headsupplytag.' || p_period || '.' || p_physical));
    SELECT t.RecNo INTO v_header FROM Tbl_Clr_HeadSupplyTag t
     WHERE t.Company = v_company AND t.RefPeriod = p_period AND t.RNPhysical = p_physical FOR UPDATE;
    IF v_header IS NOT NULL THEN
        PERFORM Main.SP_CheckRecordVersion('clr.supplytag', v_company, ARRAY[v_header::text], p_version,
                                           coalesce(cardinality(p_objects), 0) = 0);
        IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailSupplyTag d WHERE d.Company = v_company AND d.RefRecNo = v_header
                      AND d.Tag > 0 AND (d.PriValue1 IS NOT NULL OR d.ForValue1 IS NOT NULL)) THEN
            RAISE EXCEPTION '%', 'برای انبار "' || v_name || '" شمارش انجام شده است.' USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailSupplyTag d WHERE d.Company = v_company AND d.RefRecNo = v_header
                      AND d.Tag > 0) THEN
            RAISE EXCEPTION 'به دلیل صدور تگ امکان تغییر وجود ندارد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF coalesce(cardinality(p_objects), 0) = 0 THEN
        DELETE FROM Tbl_Clr_HeadSupplyTag t WHERE t.Company = v_company AND t.RecNo = v_header;
        RETURN 0;
    END IF;
    IF v_header IS NULL THEN
        v_header := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Clr_HeadSupplyTag');
        INSERT INTO Tbl_Clr_HeadSupplyTag (RecNo, Company, RefPeriod, RNCellar, RNMethod, RNPhysical)
        VALUES (v_header, v_company, p_period, v_cellar, v_period.RNMethod, p_physical);
    ELSE
        -- A list saved again opens its count to be settled again (Clr.Trg_Clr_CountSettledRules).
        PERFORM Main.SP_SwitchRule('Clr.CountSettledBack', true);
        UPDATE Tbl_Clr_HeadSupplyTag t SET RNCellar = v_cellar, RNMethod = v_period.RNMethod, Status = 0,
                                           RNExcess = 0, RNLack = 0
         WHERE t.Company = v_company AND t.RecNo = v_header;
        PERFORM Main.SP_SwitchRule('Clr.CountSettledBack', false);
    END IF;
    DELETE FROM Tbl_Clr_DetailSupplyTag d
     WHERE d.Company = v_company AND d.RefRecNo = v_header AND d.RNObject <> ALL (p_objects);
    SELECT count(DISTINCT o) INTO v_count FROM unnest(p_objects) o
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailSupplyTag d
                        WHERE d.Company = v_company AND d.RefRecNo = v_header AND d.RNObject = o);
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Clr_DetailSupplyTag', v_count);
        INSERT INTO Tbl_Clr_DetailSupplyTag (Company, RefRecNo, DRecNo, RNObject, Tag)
        SELECT v_company, v_header, v_key + row_number() OVER (ORDER BY x.o) - 1, x.o, 0
          FROM (SELECT DISTINCT o FROM unnest(p_objects) o) x
         WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailSupplyTag d
                            WHERE d.Company = v_company AND d.RefRecNo = v_header AND d.RNObject = x.o);
    END IF;
    RETURN v_header;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveSupplyTag(integer, integer, integer[], integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveSupplyTag(integer, integer, integer[], integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveSupplyTag IS
    'Saves the items of a stock-taking tag. Called by the tag preparation window.';
