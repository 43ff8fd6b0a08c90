-- The organisation chart: each company's tree of organisational units and, under them, posts with their
-- number of positions. A node's own number is Parent and the number of the node above is Child (the
-- root, numbered 1, has 0); Router is the path of numbers from the root, each in braces. Decrees name a
-- unit and a post by that number, so a node keeps its number and place, and one that is named is not
-- deleted (dbo.Trg_Fee_Organization_Rules).

SELECT Main.SP_AddRights('[[606, 605, "ايجاد", 5], [607, 605, "ويرايش", 4], [608, 605, "حذف", 4]]'::jsonb);

CREATE TABLE Tbl_Fee_Organization (
    Company integer NOT NULL,
    Parent integer NOT NULL CHECK (Parent > 0),
    Child integer NOT NULL,
    Name varchar(200) NOT NULL,
    Router text NOT NULL,
    IconField smallint NOT NULL DEFAULT 10 CHECK (IconField IN (10, 12)),
    Flag smallint CHECK (Flag IN (0, 1)),
    RNCostCenter integer NOT NULL DEFAULT 0,
    SumPost integer CHECK (SumPost BETWEEN 0 AND 9999),
    PRIMARY KEY (Company, Parent),
    CONSTRAINT Tbl_Fee_Organization_Root CHECK ((Parent = 1) = (Child = 0))
);
CREATE INDEX Tbl_Fee_Organization_Child ON Tbl_Fee_Organization (Company, Child);
COMMENT ON TABLE Tbl_Fee_Organization IS
    'The organisation chart: one row per unit (Flag 0) or post (Flag 1) of a company; Parent the node''s own number, Child that of the node above, Router the path. Written by TForm_Fee_Organization under dbo.Trg_Fee_Organization_Rules.';

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Fee_Organization TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_Organization', 606, 607, 608, 'Company');
