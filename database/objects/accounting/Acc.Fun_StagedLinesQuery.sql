-- The query that reads a module's staged lines (staging table p_table; $1 the company, $2 the user, the
-- session's own where the table keeps sessions apart: Acc.Fun_StagedRows) as the
-- rows dbo.Fun_Acc_VoucherLines gives: its columns in its order and types, "Ordinal" the AutoNumber order,
-- each key from the column Acc.Fun_StagedLineColumns names, a key the table lacks null. A value reaches
-- its type as through the json lines (Acc.Fun_StagedVoucherLines): a column of the key's own kind by a plain
-- cast (the same value, scale and text), any other through its json text, so that a value the json form
-- refuses is refused here too. Only names and types go into the text; executed only by the posting
-- interface's own function, for a table its owner's function named.
CREATE OR REPLACE FUNCTION Acc.Fun_StagedLinesQuery(p_table regclass)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN (SELECT format('SELECT %s FROM %s',
                  string_agg(
                      CASE WHEN o.Name = 'Ordinal' THEN 'row_number() OVER (ORDER BY t.AutoNumber)'
                           WHEN c.Expr IS NULL THEN format('NULL::%s', o.Type)
                           WHEN (o.Type = 'integer'::regtype
                                 AND c.Type IN ('smallint'::regtype, 'integer'::regtype, 'bigint'::regtype))
                             OR (o.Type = 'numeric'::regtype
                                 AND c.Type IN ('smallint'::regtype, 'integer'::regtype, 'bigint'::regtype,
                                                'numeric'::regtype))
                             OR (o.Type = 'character varying'::regtype
                                 AND c.Type IN ('character varying'::regtype, 'text'::regtype))
                           THEN format('(%s)::%s', c.Expr, o.Type)
                           ELSE format('(to_jsonb(%s) #>> %L)::%s', c.Expr, '{}', o.Type) END
                      || format(' AS %I', o.Name), ', ' ORDER BY o.Pos),
                  Acc.Fun_StagedRows(p_table))
      FROM pg_proc f
     CROSS JOIN LATERAL unnest(f.proargnames, f.proallargtypes::regtype[], f.proargmodes::text[])
                        WITH ORDINALITY AS o(Name, Type, Mode, Pos)
      LEFT JOIN Acc.Fun_StagedLineColumns(p_table) c ON c.Name = o.Name
     WHERE f.oid = 'dbo.Fun_Acc_VoucherLines(jsonb)'::regprocedure AND o.Mode = 't');
END $$;
REVOKE ALL ON FUNCTION Acc.Fun_StagedLinesQuery(regclass) FROM PUBLIC;

COMMENT ON FUNCTION Acc.Fun_StagedLinesQuery IS
    'The query of a staging table''s lines as the posting interface''s typed rows. Called by Acc.SP_SendAndSaveLines.';
