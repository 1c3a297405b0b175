// Checks statements against independent grammars of the engines' dialects
// (dt-sql-parser: Hive, Spark SQL and Trino). Reads lines "<dialect>\t<sql>"
// from the file named by the first argument and prints, for each, "ok" or the
// parser's first complaint, one line per statement in the same order.
// The package's modules import folders by name, which Node's module loader does
// not resolve on its own: a loader hook resolves them to their index.js.
import { register } from 'node:module';
import { readFileSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { dirname, join } from 'node:path';

const hook = `
import { existsSync, statSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
export async function resolve(specifier, context, next) {
  try {
    return await next(specifier, context);
  } catch (error) {
    if (!specifier.startsWith('.') || !context.parentURL) throw error;
    const path = fileURLToPath(new URL(specifier, context.parentURL));
    for (const candidate of [path + '.js', path + '/index.js']) {
      if (existsSync(candidate) && statSync(candidate).isFile()) {
        return next(pathToFileURL(candidate).href, context);
      }
    }
    throw error;
  }
}`;
register('data:text/javascript,' + encodeURIComponent(hook));

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', '..');
const parsers = await import(pathToFileURL(join(root, 'node_modules', 'dt-sql-parser', 'dist', 'index.js')).href);
const byDialect = { hive: new parsers.HiveSQL(), spark: new parsers.SparkSQL(), trino: new parsers.TrinoSQL() };

const lines = readFileSync(process.argv[2], 'utf8').split('\n').filter((line) => line.length > 0);
const out = [];
for (const line of lines) {
  const tab = line.indexOf('\t');
  const parser = byDialect[line.slice(0, tab)];
  const errors = parser.validate(line.slice(tab + 1));
  out.push(errors.length === 0 ? 'ok' : errors[0].message.replace(/\s+/g, ' '));
}
process.stdout.write(out.join('\n') + '\n');
