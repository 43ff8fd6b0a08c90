-- Pay is read only with the rights that show it: the payslips and their items, the supplements' steps, the
-- reserves, bonus and buy-backs, the payments outside the work record, the twelve-month tax list, the
-- insurance lists and the bank files are held by row security (policy Right_Read) to the users who hold
-- one of the rights of the windows, prints and reports that show them. The catalogue Main.Tbl_ReadRights
-- names each held table's rights; the definer functions that read these tables check their own right, and
-- whether a payslip exists is asked of dbo.Fun_Fee_PayslipsExist, which tells no amount.

CREATE TABLE Main.Tbl_ReadRights (
    SchemaName varchar(128) NOT NULL,
    TableName varchar(128) NOT NULL,
    Rights integer[] NOT NULL CHECK (cardinality(Rights) > 0),
    PRIMARY KEY (SchemaName, TableName)
);
COMMENT ON TABLE Main.Tbl_ReadRights IS
    'Tables whose rows a user reads only with one of the rights named (names in lower case; policy Right_Read). Written by Main.SP_HoldReads.';
GRANT SELECT ON Main.Tbl_ReadRights TO tarvanel_user;

-- Whether the session's user holds one of the rights (or runs as the installation). Asked once per
-- statement by the policies (a plpgsql body, so that the rights function may change under it).
CREATE OR REPLACE FUNCTION Main.Fun_HasAnyRight(p_rights integer[])
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_right integer;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN true;
    END IF;
    FOREACH v_right IN ARRAY coalesce(p_rights, '{}') LOOP
        IF Main.Fun_HasRight(v_right) THEN
            RETURN true;
        END IF;
    END LOOP;
    RETURN false;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_HasAnyRight(integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_HasAnyRight(integer[]) TO tarvanel_user;
COMMENT ON FUNCTION Main.Fun_HasAnyRight IS
    'Whether the session user holds one of the rights. Called by the policies Right_Read (Main.Tbl_ReadRights) and Main.Fun_RequireAnyRight.';

-- True, or the standard refusal, unless the session's user holds one of the rights. A reader that runs as
-- the caller passes p_in_definer: called inside a definer function (which checked its own right),
-- current_user is the installation's role and the read goes on. Not a definer itself, for that reason.
CREATE OR REPLACE FUNCTION Main.Fun_RequireAnyRight(p_rights integer[], p_in_definer boolean DEFAULT true)
RETURNS boolean LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF (p_in_definer AND pg_has_role(current_user, (SELECT d.datdba FROM pg_catalog.pg_database d
                                                     WHERE d.datname = current_database()), 'MEMBER'))
       OR Main.Fun_HasAnyRight(p_rights) THEN
        RETURN true;
    END IF;
    RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
END $$;
REVOKE ALL ON FUNCTION Main.Fun_RequireAnyRight(integer[], boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_RequireAnyRight(integer[], boolean) TO tarvanel_user;
COMMENT ON FUNCTION Main.Fun_RequireAnyRight IS
    'True, or insufficient_privilege, unless the session user holds one of the rights (or, with p_in_definer, a definer function calls). Called by the payroll readers.';

-- Holds a table's reads to the rights: its catalogue row and the restrictive policy Right_Read.
CREATE OR REPLACE FUNCTION Main.SP_HoldReads(p_schema text, p_table text, p_rights integer[])
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_relation regclass := to_regclass(format('%I.%I', lower(p_schema), lower(p_table)));
BEGIN
    IF v_relation IS NULL THEN
        RAISE EXCEPTION 'relation %.% does not exist', p_schema, p_table USING ERRCODE = 'undefined_table';
    END IF;
    INSERT INTO Main.Tbl_ReadRights (SchemaName, TableName, Rights)
    VALUES (lower(p_schema), lower(p_table), p_rights)
    ON CONFLICT (SchemaName, TableName) DO UPDATE SET Rights = EXCLUDED.Rights;
    EXECUTE format('DROP POLICY IF EXISTS Right_Read ON %s', v_relation);
    EXECUTE format('CREATE POLICY Right_Read ON %s AS RESTRICTIVE FOR SELECT TO tarvanel_user'
                   ' USING ((SELECT Main.Fun_HasAnyRight(%L::integer[])))', v_relation, p_rights);
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', v_relation);
END $$;
REVOKE ALL ON FUNCTION Main.SP_HoldReads(text, text, integer[]) FROM PUBLIC;
COMMENT ON FUNCTION Main.SP_HoldReads IS
    'Holds the reads of a table to users with one of the rights (Main.Tbl_ReadRights, policy Right_Read). Called by the patches.';

-- The rights: the reports that read every kind of pay (641 detailed report, 717 review, 757 analytic
-- report, 732 payroll voucher, 710 bank files), then each kind's own windows: payslips 698 with their
-- calculation 699 (whose holder also sets their way of payment) and supplements 705 with the insurance
-- (711) and tax (712, 741, 742) reports and the time sheet (726); reserves, bonus and buy-backs 736-740;
-- payments outside the work record 701 with their edit 703 (which sets their way of payment). The leave
-- card's rows (Tbl_Fee_TempVactory) are durations, not pay, and stay open to the company; so do the leave
-- days of the reserve rows, through dbo.Fun_Fee_LeaveDaysBought.
DO $$
DECLARE
    v_reports integer[] := '{641, 717, 757, 732, 710}';
    v_tax integer[] := '{712, 741, 742}';
    v_table text;
BEGIN
    FOREACH v_table IN ARRAY ARRAY['tbl_fee_monthfee', 'tbl_fee_monthfeeitems', 'tbl_fee_supplementsteps'] LOOP
        PERFORM Main.SP_HoldReads('dbo', v_table, '{698, 699, 705, 711, 726}'::integer[] || v_tax || v_reports);
    END LOOP;
    FOREACH v_table IN ARRAY ARRAY['tbl_fee_buytide', 'tbl_fee_buyyears', 'tbl_fee_buyvacation'] LOOP
        PERFORM Main.SP_HoldReads('dbo', v_table, '{736, 737, 738, 739, 740}'::integer[] || v_tax || v_reports);
    END LOOP;
    -- The service-year card's rows (reserved and bought prices), which the personnel window (663) prints.
    PERFORM Main.SP_HoldReads('dbo', 'tbl_fee_tempyears', '{663, 737, 738}'::integer[] || v_reports);
    FOREACH v_table IN ARRAY ARRAY['tbl_fee_headerextendedpay', 'tbl_fee_detailextendedpay'] LOOP
        PERFORM Main.SP_HoldReads('dbo', v_table, '{701, 703}'::integer[] || v_tax || v_reports);
    END LOOP;
    PERFORM Main.SP_HoldReads('dbo', 'tbl_fee_shortreporttaxfee', v_tax);
    FOREACH v_table IN ARRAY ARRAY['tbl_fee_insurancereportheads', 'tbl_fee_insurancereports'] LOOP
        PERFORM Main.SP_HoldReads('dbo', v_table, '{711}');
    END LOOP;
    FOREACH v_table IN ARRAY ARRAY['tbl_fee_bankfiles', 'tbl_fee_bankfilelines', 'tbl_fee_tempbankfiles'] LOOP
        PERFORM Main.SP_HoldReads('dbo', v_table, '{710}');
    END LOOP;
END $$;

